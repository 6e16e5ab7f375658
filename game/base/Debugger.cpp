#include "game/base/Debugger.h"

#include "platform/Clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TDebug* Debug = nullptr;

namespace {

// Opens path for writing, emptied, only when it is a regular file or does not exist: a link is
// not followed (its target is someone else's file) and a pipe or a device is refused without
// waiting for a reader. Null, with errno set, when it cannot be opened.
std::FILE* OpenLogFile(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = nullptr;
    if (::ftruncate(fd, 0) == 0 && ::fcntl(fd, F_SETFL, 0) == 0) {
        file = ::fdopen(fd, "wb");
    }
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace

TDebug::TDebug(const std::string& path) : path_(path) {
    file_ = OpenLogFile(path);
    if (file_ == nullptr) {
        const int error = errno;
        const char* why = error == ELOOP                      ? "c'est un lien symbolique"
                          : error == EISDIR                   ? "c'est un dossier"
                          : error == EINVAL || error == ENXIO ? "ce n'est pas un fichier ordinaire"
                                                              : std::strerror(error);
        std::fprintf(stderr,
                     "WobbleWick : impossible d'écrire %s (%s) ; le jeu continue sans journal\n",
                     path.c_str(), why);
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
        std::fprintf(stderr,
                     "WobbleWick : impossible d'écrire %s (%s) ; des lignes du journal sont "
                     "perdues\n",
                     path_.c_str(), std::strerror(errno));
    }
}

void WriteLog(const std::string& message) {
    if (Debug != nullptr) {
        Debug->WriteLog(message);
    }
}
