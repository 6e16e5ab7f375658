#include "game/base/Debugger.h"

#include "platform/Clock.h"

#include <cerrno>
#include <cstring>

TDebug* Debug = nullptr;

TDebug::TDebug(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        std::fprintf(stderr, "WobbleWick: cannot write %s (%s); running without a log\n",
                     path.c_str(), std::strerror(errno));
    }
}

TDebug::~TDebug() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void TDebug::WriteLog(const std::string& message) {
    if (file_ == nullptr) {
        return;
    }
    const std::string line = platform::LocalTimeText() + ": " + message + "\r\n";
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written && !failed_) {
        failed_ = true;
        std::fprintf(stderr, "WobbleWick: cannot write %s (%s); log lines are lost\n",
                     path_.c_str(), std::strerror(errno));
    }
}

void WriteLog(const std::string& message) {
    if (Debug != nullptr) {
        Debug->WriteLog(message);
    }
}
