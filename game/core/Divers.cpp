/*
 * Text helpers for content files. A whole file is split into lines, and key=value prefixes are
 * matched exactly. Integers are parsed strictly, with failures reported as ContentError naming the
 * file and line. Text moves between Windows-1252 and UTF-8 through the table below for bytes 0x80
 * to 0x9F. FatalError shows a message box and sets a flag that FatalErrorRaised reports until
 * ClearFatalError.
 */
#include "game/core/Divers.h"

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "shared/ContentError.h"

#include <charconv>
#include <cstdint>

namespace {
bool fatalErrorRaised = false;

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page has none.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

// A count past the text's length returns the whole text, since substr clamps.
std::string LeftChars(const std::string& text, int count) {
    if (count <= 0) {
        return "";
    }
    return text.substr(0, static_cast<size_t>(count));
}

// This drops the first two characters and the last one, so "12Name3" gives "Name". Lines of three
// characters or fewer give "".
std::string SectionName(const std::string& line) {
    if (line.size() <= 3) {
        return "";
    }
    return line.substr(2, line.size() - 3);
}

std::string ValueOfName(const std::string& line, const std::string& name) {
    return ValueOfKey(line, name + "=");
}

// The match is an exact, case-sensitive prefix; a line shorter than the key fails the compare. For
// example, ("Arme=gun.mnt", "Arme=") gives "gun.mnt".
std::string ValueOfKey(const std::string& line, const std::string& key) {
    if (line.compare(0, key.size(), key) != 0) {
        return "";
    }
    return line.substr(key.size());
}

void FatalError(const std::string& message) {
    // Messages are held in Windows-1252 and are converted before display. The flag is set only
    // after the box call returns.
    platform::ShowMessageBox("Erreur fatale", Windows1252ToUtf8(message),
                             platform::MessageIcon::Error);
    fatalErrorRaised = true;
}

bool FatalErrorRaised() {
    return fatalErrorRaised;
}

void ClearFatalError() {
    fatalErrorRaised = false;
}

// Lines split on '\n' and lose one trailing '\r'. A final newline adds no empty last line, and an
// empty file gives no lines. For example, "a\r\nb\n" gives {"a", "b"}.
std::vector<std::string> ReadContentLines(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        throw ContentError(path, 0, "cannot read the file");
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

int ParseContentInt(const std::string& text, const std::string& file, int line) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars rejects a leading '+', so it is skipped here. A lone "+" still fails, because
    // first then equals last.
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be the number. "12 ", "" and values outside int all throw; "-5" is
    // accepted.
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, "\"" + text + "\" is not an integer");
    }
    return value;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        unsigned code = c;
        // Bytes 0x80 to 0x9F go through the table, with '?' where it has 0. Every other byte keeps
        // its own code point.
        if (c >= 0x80 && c < 0xA0) {
            code = kHighControls[c - 0x80] != 0 ? kHighControls[c - 0x80] : '?';
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // A two-byte sequence is built here. For example, 0xE9 becomes 0xC3 (0xC0 | 3)
            // followed by 0xA9 (0x80 | 0x29).
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToWindows1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        size_t length = 1;
        // A four-byte sequence's code point lies outside Windows-1252, so it becomes '?' and all
        // four bytes are skipped.
        if (c >= 0xF0) {
            length = 4;
            code = '?';
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            length = 3;
            code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            length = 2;
            code = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
        } else if (c >= 0x80) {
            code = '?';
        }
        i += length;
        // Code points below 0x80 and from 0xA0 to 0xFF are the same byte in Windows-1252.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        char mapped = '?';
        // The table is searched in reverse, from code point to byte. Code 0 was already written
        // above, so the table's zero entries never match.
        for (int k = 0; k < 32; ++k) {
            if (kHighControls[k] == code) {
                mapped = static_cast<char>(0x80 + k);
            }
        }
        out += mapped;
    }
    return out;
}
