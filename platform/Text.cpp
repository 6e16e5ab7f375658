/*
 * Converts text between the Windows-1252 bytes the game keeps and Unicode. Bytes 0x80 to 0x9F go
 * through kHighControls, and every other byte is the code point of the same value; ToWindows1252
 * does the reverse by the same rule. DecodeTextFile chooses a decoder by the file's byte-order
 * mark, and SplitLines cuts decoded text into lines.
 */
#include "platform/Text.h"

#include <cstdint>

namespace platform {

namespace {

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page has none.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t Windows1252ToUnicode(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        char32_t code = Windows1252ToUnicode(static_cast<unsigned char>(ch));
        // Only the undefined bytes map to 0; a zero byte stays a NUL character.
        if (code == 0 && ch != 0) {
            code = '?';
        }
        // Every code point here is below 0x10000, so at most three bytes are needed: byte 0xE9
        // gives code 0xE9, which is below 0x800 and becomes 0xC3 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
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

namespace {

// The Windows-1252 byte of a Unicode code point, or missing (counted in *lost) when the code
// page has none.
char ToWindows1252(char32_t code, char missing, int* lost) {
    // Code 0 returns here, so the zero gaps in the table never match in the search below.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (int k = 0; k < 32; ++k) {
        if (kHighControls[k] == code) {
            return static_cast<char>(0x80 + k);
        }
    }
    if (lost != nullptr) {
        ++*lost;
    }
    return missing;
}

std::string Utf16ToWindows1252(const std::string& bytes, size_t start, bool bigEndian, int* lost) {
    const auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve((bytes.size() - start) / 2);
    size_t i = start;
    while (i + 1 < bytes.size()) {
        char32_t code = unitAt(i);
        i += 2;
        // A high surrogate is joined only with a low surrogate right after it: D83D DE00 gives
        // 0x1F600, which the code page lacks, so it becomes '?'. A lone surrogate also becomes
        // '?'.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < bytes.size()) {
            const char32_t low = unitAt(i);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        out += ToWindows1252(code, '?', lost);
    }
    // An odd byte left at the end becomes one '?' and counts as lost.
    if (i < bytes.size()) {
        out += ToWindows1252(0xFFFD, '?', lost);
    }
    return out;
}

} // namespace

std::string DecodeTextFile(const std::string& bytes, int* lost, std::string* encoding) {
    // rfind from position 0 matches only at the very start of bytes.
    const auto startsWith = [&bytes](const char* mark) { return bytes.rfind(mark, 0) == 0; };
    std::string found;
    std::string text;
    if (startsWith("\xEF\xBB\xBF")) {
        found = "UTF-8";
        text = Utf8ToWindows1252(bytes.substr(3), '?', lost);
    } else if (startsWith("\xFF\xFE")) {
        found = "UTF-16 LE";
        text = Utf16ToWindows1252(bytes, 2, false, lost);
    } else if (startsWith("\xFE\xFF")) {
        found = "UTF-16 BE";
        text = Utf16ToWindows1252(bytes, 2, true, lost);
    } else {
        // Without a mark the bytes are returned as they are; lost is not touched and encoding is
        // set to "".
        text = bytes;
    }
    if (encoding != nullptr) {
        *encoding = found;
    }
    return text;
}

std::string Utf8ToWindows1252(const std::string& text, char missing, int* lost) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        size_t length = 1;
        // A four-byte lead is skipped along with the three bytes after it. Like any byte from 0x80
        // up that no branch below takes, it gets 0x110000, which has no byte in the code page and
        // so becomes missing.
        if (c >= 0xF0) {
            length = 4;
            code = 0x110000;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            length = 3;
            code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            length = 2;
            // Continuation bytes are masked, not checked: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
        } else if (c >= 0x80) {
            code = 0x110000;
        }
        i += length;
        out += ToWindows1252(code, missing, lost);
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CR followed by LF is one line end, and a line end at the very end adds no empty line, so
        // "a\r\n\nb\n" gives "a", "", "b".
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++start;
        }
    }
    return lines;
}

} // namespace platform
