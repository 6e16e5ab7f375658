#include "game/base/Divers.h"
#include "shared/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    const char* name;
    const char* expected;
};

TEST(Divers, SectionName) {
    const std::pair<const char*, const char*> cases[] = {
        {"[MRun]", "Run"}, {"[SWalk]", "Walk"}, {"[S]", ""}, {"[SA]", "A"}, {"", ""}};
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(SectionName(line), expected) << line;
    }
}

TEST(Divers, ValueOfName) {
    const LineCase cases[] = {{"Height=120", "Height", "120"},
                              {"Height=120", "Heigh", ""},
                              {"Height=", "Height", ""},
                              {"height=120", "Height", ""},
                              {"Name=a=b", "Name", "a=b"}};
    for (const LineCase& c : cases) {
        EXPECT_EQ(ValueOfName(c.line, c.name), c.expected) << c.line << " / " << c.name;
    }
}

TEST(Divers, ValueOfKey) {
    const LineCase cases[] = {{"MaxLife=15", "MaxLife=", "15"},
                              {"MaxLife=15", "maxlife=", ""},
                              {"MaxLife", "MaxLife=", ""}};
    for (const LineCase& c : cases) {
        EXPECT_EQ(ValueOfKey(c.line, c.name), c.expected) << c.line << " / " << c.name;
    }
    EXPECT_EQ(LeftChars("abcdef", 3), "abc");
    EXPECT_EQ(LeftChars("ab", 5), "ab");
}

TEST(Divers, ReadContentLinesAcceptsCrLfAndLf) {
    TempDir dir;
    const std::string path = dir.Write("a.txt", "one\r\ntwo\nthree\r\n");
    EXPECT_EQ(ReadContentLines(path), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_THROW(ReadContentLines(dir.Path() + "missing.txt"), ContentError);
}

TEST(Divers, ParseContentInt) {
    EXPECT_EQ(ParseContentInt("-12", "f", 1), -12);
    EXPECT_EQ(ParseContentInt("+7", "f", 1), 7);
    for (const char* bad : {"", "12a", "1.5", " 3", "-"}) {
        try {
            ParseContentInt(bad, "lev.lev", 4);
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "lev.lev");
            EXPECT_EQ(e.line, 4);
        }
    }
}

} // namespace
