/*
 * Tests the text helpers: conversion between UTF-8 and Windows-1252, line splitting, and decoding
 * a file by its byte-order mark.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(Text, Windows1252RoundTrip) {
    const std::string utf8 = "Touche flèche vers le bas €";
    const std::string cp = platform::Utf8ToWindows1252(utf8);
    // In UTF-8 è takes two bytes and € three, but each takes one in Windows-1252, so 3 bytes are
    // saved. "Touche fl" is 9 characters, so cp[9] is the è.
    EXPECT_EQ(cp.size(), utf8.size() - 3);
    EXPECT_EQ(static_cast<unsigned char>(cp[9]), 0xE8);
    EXPECT_EQ(platform::Windows1252ToUtf8(cp), utf8);
}

TEST(Text, CharactersWithoutAWindows1252Form) {
    EXPECT_EQ(platform::Utf8ToWindows1252("a\u4E2Db"), "a?b");
    // The second argument replaces the default '?', here with a zero byte.
    EXPECT_EQ(platform::Utf8ToWindows1252("a\u4E2Db", '\0'), std::string("a\0b", 3));
}

TEST(Text, EveryLineEndEndsALine) {
    // CR, LF and CRLF each end one line, so CR CR and LF CRLF each leave an empty line between. A
    // final line end adds no empty line, and empty text has no lines.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},         {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}}, {"a\n\r\nb", {"a", "", "b"}}, {"", {}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(platform::SplitLines(text), lines) << testing::PrintToString(text);
    }
}

TEST(Text, FilesWithAByteOrderMarkAreConverted) {
    struct Case {
        std::string bytes;
        std::string text;
        int lost;
        const char* encoding;
    };
    // Without a mark the bytes pass through unchanged and the encoding is empty. A character with
    // no Windows-1252 form becomes '?' and counts once in lost.
    const Case cases[] = {
        {"caf\xE9", "caf\xE9", 0, ""},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD",
         "caf\xE9 \x80 ?", 1, "UTF-8"},
        {std::string("\xFF\xFE"
                     "c\0\xE9\0\xAC\x20=\0\x3D\xD8\x00\xDE",
                     14),
         "c\xE9\x80=?", 1, "UTF-16 LE"},
        {std::string("\xFE\xFF\0c\0\xE9\0", 7), "c\xE9?", 1, "UTF-16 BE"},
    };
    for (const Case& c : cases) {
        int lost = 0;
        std::string encoding = "unset";
        EXPECT_EQ(platform::DecodeTextFile(c.bytes, &lost, &encoding), c.text) << c.encoding;
        EXPECT_EQ(lost, c.lost) << c.encoding;
        EXPECT_EQ(encoding, c.encoding);
    }
}

} // namespace
