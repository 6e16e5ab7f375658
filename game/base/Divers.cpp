#include "game/base/Divers.h"

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shared/ContentError.h"

#include <charconv>
#include <cstdint>

namespace {
bool fatalErrorRaised = false;

} // namespace

std::string LeftChars(const std::string& text, int count) {
    if (count <= 0) {
        return "";
    }
    return text.substr(0, static_cast<size_t>(count));
}

std::string SectionName(const std::string& line) {
    if (line.size() <= 3) {
        return "";
    }
    return line.substr(2, line.size() - 3);
}

std::string ValueOfName(const std::string& line, const std::string& name) {
    return ValueOfKey(line, name + "=");
}

std::string ValueOfKey(const std::string& line, const std::string& key) {
    if (line.compare(0, key.size(), key) != 0) {
        return "";
    }
    return line.substr(key.size());
}

void FatalError(const std::string& message) {
    platform::ShowMessageBox("Erreur fatale", platform::Windows1252ToUtf8(message),
                             platform::MessageIcon::Error);
    fatalErrorRaised = true;
}

bool FatalErrorRaised() {
    return fatalErrorRaised;
}

void ClearFatalError() {
    fatalErrorRaised = false;
}

std::vector<std::string> ReadContentLines(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        throw ContentError(path, 0, "cannot read the file");
    }
    return platform::SplitLines(bytes);
}

int ParseContentInt(const std::string& text, const std::string& file, int line) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, "\"" + text + "\" is not an integer");
    }
    return value;
}
