#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Windows1252RoundTrip) {
    const std::string utf8 = "Touche flèche vers le bas €";
    const std::string cp = platform::Utf8ToWindows1252(utf8);
    EXPECT_EQ(cp.size(), utf8.size() - 3);
    EXPECT_EQ(static_cast<unsigned char>(cp[9]), 0xE8);
    EXPECT_EQ(platform::Windows1252ToUtf8(cp), utf8);
}

TEST(Text, CharactersWithoutAWindows1252Form) {
    EXPECT_EQ(platform::Utf8ToWindows1252("a\u4E2Db"), "a?b");
    EXPECT_EQ(platform::Utf8ToWindows1252("a\u4E2Db", '\0'), std::string("a\0b", 3));
}

} // namespace
