/*
 * Turns a content file's bytes into lines and answers what every line-based reader asks of them:
 * whether a line holds a key, a section's name, whether a number parses inside its range, and
 * whether a named file is bare. Each failure becomes a ContentError carrying the file and, where
 * known, the line, with the offending text shown through QuotedValue.
 */
#include "shared/content/ContentText.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "shared/content/ContentError.h"

#include <algorithm>
#include <charconv>
#include <new>

std::string SectionName(const std::string& line) {
    // The guard keeps substr from starting past the end of a line of one character or none, which
    // would throw std::out_of_range.
    if (line.size() <= 3) {
        return "";
    }
    return line.substr(2, line.size() - 3);
}

std::string ValueOfName(const std::string& line, const std::string& name) {
    return ValueOfKey(line, name + "=");
}

std::string ValueOfKey(const std::string& line, const std::string& key) {
    // compare stops at the line's end, so a line shorter than the key never matches; a key with
    // nothing after it also gives the empty string, which callers read as absent.
    if (line.compare(0, key.size(), key) != 0) {
        return "";
    }
    return line.substr(key.size());
}

TContentText ReadContentText(const std::string& path) {
    try {
        std::string bytes;
        std::string reason;
        if (!platform::ReadWholeFile(path, bytes, &reason)) {
            throw ContentError(path, 0, "cannot read the file: " + reason);
        }
        // The limit is reported in whole megabytes: kMaxContentFileBytes >> 20 is 64.
        if (bytes.size() > kMaxContentFileBytes) {
            throw ContentError(path, 0,
                               "the file is larger than " +
                                   std::to_string(kMaxContentFileBytes >> 20) + " MB");
        }
        TContentText text;
        const std::string decoded = platform::DecodeTextFile(bytes, &text.Lost, &text.Encoding);
        text.Lines = platform::SplitLines(decoded);
        return text;
    } catch (const std::bad_alloc&) {
        throw ContentError(path, 0, "not enough memory to read the file");
    }
}

int ParseContentInt(const std::string& text, const std::string& file, int line,
                    TContentRange range) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here;
    // "+7" parses as 7.
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // One message covers three cases: a number too large for int, trailing text such as "12px",
    // and nothing left to parse, as with "" or "+".
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, QuotedValue(text) + " is not an integer");
    }
    // Example: "1001" against kRateRange gives "\"1001\" is outside 0..1000".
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

bool IsBareFileName(const std::string& name) {
    // Any ".." inside the name refuses it, not only a whole ".." component, so "a..b" is refused
    // too.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}
