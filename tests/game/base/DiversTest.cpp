/*
 * Tests the text helpers used to read content files: section and key lookups on a single line,
 * reading a file's lines whatever its line endings, quoting values for messages, clamped addition,
 * and integer parsing that throws ContentError carrying the file and line.
 */
#include "game/base/Divers.h"
#include "shared/content/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    const char* name;
    const char* expected;
};

TEST(Divers, SectionName) {
    // The bracket and the letter after it are dropped: "[MRun]" gives "Run" and "[S]" gives "". An
    // empty line also gives "" without failing.
    const std::pair<const char*, const char*> cases[] = {
        {"[MRun]", "Run"}, {"[SWalk]", "Walk"}, {"[S]", ""}, {"[SA]", "A"}, {"", ""}};
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(SectionName(line), expected) << line;
    }
}

TEST(Divers, ValueOfName) {
    // The name must be followed directly by '=' and match in case, so "Heigh" finds 't' and gives
    // "". Only the first '=' splits the line, so "a=b" is kept whole.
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
    // The key includes its '=' and must match in case.
    const LineCase cases[] = {{"MaxLife=15", "MaxLife=", "15"},
                              {"MaxLife=15", "maxlife=", ""},
                              {"MaxLife", "MaxLife=", ""}};
    for (const LineCase& c : cases) {
        EXPECT_EQ(ValueOfKey(c.line, c.name), c.expected) << c.line << " / " << c.name;
    }
    // Asking for more characters than the text has returns the whole text.
    EXPECT_EQ(LeftChars("abcdef", 3), "abc");
    EXPECT_EQ(LeftChars("ab", 5), "ab");
}

TEST(Divers, ReadContentLinesAcceptsEveryLineEndAndByteOrderMarks) {
    TempDir dir;
    const std::vector<std::string> lines{"one", "two", "three"};
    // CRLF, LF and CR endings are all accepted, a final ending adds no empty line, and a UTF-8
    // byte order mark is dropped.
    EXPECT_EQ(ReadContentLines(dir.Write("a.txt", "one\r\ntwo\nthree\r\n")), lines);
    EXPECT_EQ(ReadContentLines(dir.Write("b.txt", "one\rtwo\rthree\r")), lines);
    EXPECT_EQ(ReadContentLines(dir.Write("c.txt", "\xEF\xBB\xBFone\r\ntwo\r\nthree")), lines);
}

TEST(Divers, ReadContentLinesSaysWhyAFileCannotBeRead) {
    TempDir dir;
    // Writing a file inside folder.bnd makes folder.bnd a folder, which the second case then tries
    // to read.
    dir.Write("folder.bnd/x", "");
    const std::pair<std::string, const char*> cases[] = {
        {dir.Path() + "missing.txt", "cannot read the file: No such file or directory"},
        {dir.Path() + "folder.bnd", "cannot read the file: is a folder"},
    };
    for (const auto& [path, message] : cases) {
        try {
            ReadContentLines(path);
            ADD_FAILURE() << path;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, path);
            EXPECT_EQ(e.message, message);
        }
    }
}

TEST(Divers, QuotedValueEscapesControlBytesAndCuts) {
    // ESC becomes \x1b and CR becomes \r; quotes and backslashes are escaped with a backslash, and
    // the whole value is wrapped in quotes.
    EXPECT_EQ(QuotedValue("1\x1b[2K\r\"a\"\\"), "\"1\\x1b[2K\\r\\\"a\\\"\\\\\"");
    // A value longer than 80 characters is cut to 80, followed by "..." inside the quotes.
    EXPECT_EQ(QuotedValue(std::string(1000000, '7')), "\"" + std::string(80, '7') + "...\"");
}

TEST(Divers, AddClampedHoldsAtTheLimits) {
    EXPECT_EQ(AddClamped(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(AddClamped(INT32_MIN, -5), INT32_MIN);
    EXPECT_EQ(AddClamped(3, -5), -2);
}

TEST(Divers, ParseContentInt) {
    EXPECT_EQ(ParseContentInt("-12", "f", 1), -12);
    EXPECT_EQ(ParseContentInt("+7", "f", 1), 7);
    // Parsing is strict: empty text, trailing letters, decimals, a leading space and a lone sign
    // are all refused with the given file and line.
    for (const char* bad : {"", "12a", "1.5", " 3", "-"}) {
        try {
            ParseContentInt(bad, "lev.lev", 4);
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "lev.lev");
            EXPECT_EQ(e.line, 4);
        }
    }
    // The upper bound 16384 is included. What() reads "file:line: quoted value is outside
    // low..high".
    EXPECT_EQ(ParseContentInt("16384", "f", 1, kSizeRange), 16384);
    try {
        ParseContentInt("-24", "a.elt", 8, kSizeRange);
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "a.elt:8: \"-24\" is outside 0..16384");
    }
}

} // namespace
