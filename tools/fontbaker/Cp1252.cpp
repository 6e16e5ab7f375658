/*
 * Converts Windows-1252 bytes to Unicode code points and to UTF-8. Bytes below 0x80 and from 0xA0
 * up keep their value as the code point; only 0x80 to 0x9F are looked up in the table, and
 * Cp1252ToUtf8 turns the table's zeros into '?'.
 */
#include "Cp1252.h"

#include <array>

namespace wobble::tools {

namespace {

// Code points of 0x80 to 0x9F; 0 marks a byte without a character.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
    // Only these 32 bytes differ from their own value; c - 0x80 indexes the 32-entry table.
    if (c >= 0x80 && c < 0xA0) {
        return kHighControls[c - 0x80];
    }
    return c;
}

std::string Utf8(char32_t cp) {
    std::string out;
    // One, two or three bytes by range: 0xE9 is below 0x800 and gives C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(c));
        out += cp == 0 ? std::string("?") : Utf8(cp);
    }
    return out;
}

} // namespace wobble::tools
