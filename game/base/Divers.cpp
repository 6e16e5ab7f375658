#include "game/base/Divers.h"

#include "game/base/Debugger.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shared/ContentError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>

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
    WriteLog("Erreur fatale : " + message);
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
    try {
        std::string bytes;
        std::string reason;
        if (!platform::ReadWholeFile(path, bytes, &reason)) {
            throw ContentError(path, 0, "cannot read the file: " + reason);
        }
        if (bytes.size() > kMaxContentFileBytes) {
            throw ContentError(path, 0,
                               "the file is larger than " +
                                   std::to_string(kMaxContentFileBytes >> 20) + " MB");
        }
        int lost = 0;
        std::string encoding;
        const std::string text = platform::DecodeTextFile(bytes, &lost, &encoding);
        if (lost > 0) {
            WriteLog("PANIC MODE : " + path + " : " + std::to_string(lost) + " " + encoding +
                     " characters have no Windows-1252 form and read as ?");
        }
        return platform::SplitLines(text);
    } catch (const std::bad_alloc&) {
        throw ContentError(path, 0, "not enough memory to read the file");
    }
}

int ParseContentInt(const std::string& text, const std::string& file, int line,
                    TContentRange range) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, QuotedValue(text) + " is not an integer");
    }
    if (value < range.Min || value > range.Max) {
        throw ContentError(file, line,
                           QuotedValue(text) + " is outside " + std::to_string(range.Min) + ".." +
                               std::to_string(range.Max));
    }
    return value;
}

std::string QuotedValue(const std::string& text) {
    constexpr size_t kShown = 80;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (size_t i = 0; i < std::min(text.size(), kShown); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) {
        quoted += "...";
    }
    return quoted + "\"";
}

std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
