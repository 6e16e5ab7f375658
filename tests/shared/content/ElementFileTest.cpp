/*
 * ReadElementFile reads an element file from disk with CRLF or LF line ends, a UTF-8 mark or a
 * UTF-16 LE mark, and yields the same TElementRecord that ReadElement gives for its lines.
 * WriteElement turns a record back into lines. The tests check that every encoding gives the same
 * record, and that a bad number throws ContentError naming its line. They also check that writing
 * and then reading keeps both hand-set records and every demo file, that the guardian lock is
 * written only when set, and that only a regular file is read.
 */
#include "shared/content/ElementFile.h"

#include "shared/content/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

std::string DemoFolder() {
    // Like the character test, this needs WOBBLE_SOURCE_DIR to be set to the source tree.
    return std::string(std::getenv("WOBBLE_SOURCE_DIR")) + "/data/elt/";
}

// Windows-1252 text below 0x80 or in the Latin-1 range, as UTF-16 LE with its mark.
std::string Utf16(const std::string& text) {
    // The mark FF FE comes first, then each byte followed by a zero: little-endian code units
    // whose high byte is zero.
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(ElementFile, ReadsWhatTheGameReadsWhateverTheEncoding) {
    TElementRecord expected;
    // The expected name holds a single Windows-1252 byte. The UTF-8 case spells it with two bytes
    // and the UTF-16 case with one code unit, and both must read back to this same byte.
    expected.BitmapFile = "pi\xE8"
                          "ce.bmp";
    expected.Animated = true;
    expected.FPS = 12;
    expected.EndLevel = false; // "TRUE" is not "True"
    expected.ActivationType = TElementActivation::WalkOn;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"crlf", "BitmapFile=pi\xE8"
                 "ce.bmp\r\nAnimated=True\r\nFPS=12\r\nEndLevel=TRUE\r\n"
                 "ActivationType=WalkOn"},
        {"utf-8 mark", "\xEF\xBB\xBF"
                       "BitmapFile=pi\xC3\xA8"
                       "ce.bmp\nAnimated=True\nFPS=12\n"
                       "EndLevel=TRUE\nActivationType=WalkOn\n"},
        {"utf-16 mark", Utf16("BitmapFile=pi\xE8"
                              "ce.bmp\r\nAnimated=True\r\nFPS=12\r\n"
                              "EndLevel=TRUE\r\nActivationType=WalkOn")},
        {"empty values and unknown lines",
         "BitmapFile=pi\xE8"
         "ce.bmp\nBitmapFile=\nAnimated=True\nFPS=12\nFPS=\nBonus=3\n"
         "ActivationType=Marcher\nActivationType=WalkOn\n"},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes over the same e.elt in the temporary folder, and Write returns its
        // path.
        EXPECT_EQ(ReadElementFile(dir.Write("e.elt", c.bytes)), expected);
    }
}

TEST(ElementFile, ANumberOutsideItsRangeNamesTheLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"FPS=1001", "\"1001\" is outside 0..1000"},
        {"MsgTime=vite", "\"vite\" is not an integer"},
        {"TransX=-16385", "outside -16384..16384"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ReadElement({"Animated=True", c.line}, "x.elt");
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line, 2);
            EXPECT_NE(error.message.find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(ElementFile, WhatIsWrittenReadsBackToTheSameRecord) {
    TElementRecord hidden; // values that their group's tick leaves out
    hidden.TransX = 3;
    hidden.FPS = 7;
    hidden.LifeGiven = 2;
    hidden.MsgTime = 4;
    hidden.MunitionsAmount = 9;
    hidden.ActivationType = TElementActivation::ActionButton;
    // This passes only if WriteElement keeps these values even though the flag of their group is
    // off.
    EXPECT_EQ(ReadElement(WriteElement(hidden), "w.elt"), hidden);

    int demos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DemoFolder())) {
        SCOPED_TRACE(entry.path().string());
        const TElementRecord demo = ReadElementFile(entry.path().string());
        EXPECT_EQ(ReadElement(WriteElement(demo), "w.elt"), demo);
        ++demos;
    }
    // This guards against an empty or wrong demo folder, where the loop above would pass without
    // checking anything.
    EXPECT_GT(demos, 0);
}

// The guardian lock is read like any flag and written only when set, so files made before it
// are written back line for line.
TEST(ElementFile, TheGuardianLockIsWrittenOnlyWhenSet) {
    EXPECT_TRUE(ReadElement({"ClosedWhileGuarded=True"}, "g.elt").ClosedWhileGuarded);
    // The lock is read with the same exact "True" spelling as the other flags.
    EXPECT_FALSE(ReadElement({"ClosedWhileGuarded=true"}, "g.elt").ClosedWhileGuarded);
    TElementRecord element;
    // The lambda counts exact "ClosedWhileGuarded=True" lines in what WriteElement produces for
    // the current record.
    const auto written = [&element] {
        const std::vector<std::string> lines = WriteElement(element);
        return std::count(lines.begin(), lines.end(), "ClosedWhileGuarded=True");
    };
    EXPECT_EQ(written(), 0);
    element.ClosedWhileGuarded = true;
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(ReadElement(WriteElement(element), "w.elt"), element);
}

TEST(ElementFile, OnlyARegularFileIsRead) {
    const TempDir dir;
    std::filesystem::create_directory(dir.Path() + "folder.elt");
    // A folder, a named pipe and a missing file must each be refused with ContentError. An open of
    // the pipe for reading would wait for a writer, so if the file kind were not checked first the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir.Path() + "pipe.elt").c_str(), 0600), 0);
    for (const char* name : {"folder.elt", "pipe.elt", "absent.elt"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ReadElementFile(dir.Path() + name), ContentError);
    }
}

} // namespace
