/*
 * ReadLevel splits a level's lines into "[ObjectN]" sections, each with Style, Name and Source
 * header lines followed by numbered PropNName/PropNValue/PropNStyle lines. It gives each section a
 * kind and fills typed fields, while keeping the raw properties together with their line numbers.
 * ReadLevelFile does the same for a file in any of the tested encodings and line ends, and
 * WriteLevel writes sections back as lines. TeleportTargets pairs the comma lists of a placement
 * into points. The tests trace these readings, check the "file:line: reason" refusals, and check a
 * write/read round trip.
 */
#include "shared/content/LevelFile.h"

#include "shared/content/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The end is added after every line, including the last one.
std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// A level as the level editor writes it, with the odd lines the game still reads.
const std::vector<std::string> kLevel = {
    "ligne avant tout objet",
    "[Object0]",
    "Style=Object",
    "Name=Fond",
    "Source=BackGround",
    "Prop0Name=Picture",
    "Prop0Value=ciel.bmp",
    "Prop0Style=File",
    "Prop1Name=LevelName",
    "Prop1Value=Mon niveau",
    "Prop1Style=String",
    "Prop2Name=LevelWidth",
    "Prop2Value=1600",
    "Prop2Style=Integer",
    "[Object1]",
    "Name=Arbre",
    "Source=arbre.elt",
    "Prop0Name=Left",
    "Prop0Value=10",
    "Prop0Style=Integer",
    "Prop1Name=Width",
    "Prop1Value=40",
    "Prop1Style=Integer",
    "Prop2Name=DownInf",
    "Prop2Value=True",
    "Prop2Style=Boolean",
    "[Object2]",
    "Style=Curieux",
    "Source=rien.txt",
    "Prop0Name=Left",
    "Prop0Value=99",
    "[Object3]",
    "Style=Perso",
    "Name=Yeti",
    "Source=yeti.enm",
    "Prop0Name=Champ",
    "Prop0Value=150",
    "Prop0Style=Integer",
    "Prop1Name=Gardien",
    "Prop1Value=True",
    "",
    "Prop2Name=Top",
    "Prop2Value=7",
};

TEST(LevelFile, SectionsAreReadAsTheGameLoadsThem) {
    // The stray first line comes before any "[ObjectN]" and gives no section, so the four headers
    // make four sections.
    const std::vector<TLevelSection> sections = ReadLevel(kLevel, "test.lev");
    ASSERT_EQ(sections.size(), 4u);

    const TLevelSection& background = sections[0];
    EXPECT_EQ(background.Kind, TLevelSectionKind::Background);
    EXPECT_EQ(background.HeaderLine, 2);
    EXPECT_EQ(background.Background.Picture, "ciel.bmp");
    EXPECT_EQ(background.Background.LevelWidth, 1600);
    // LevelHeight and Musique are optional, and they stay empty because the background never names
    // them.
    EXPECT_FALSE(background.Background.LevelHeight.has_value());
    EXPECT_FALSE(background.Background.Musique.has_value());
    EXPECT_EQ(background.Properties[1], (TLevelProperty{"LevelName", "Mon niveau", "String", 9}));

    // The style of the section before stands; a name the kind does not read keeps its lines.
    const TLevelSection& tree = sections[1];
    EXPECT_EQ(tree.Kind, TLevelSectionKind::Element);
    EXPECT_EQ(tree.Style, "Object");
    EXPECT_EQ(tree.SourceLine, 17);
    EXPECT_EQ(tree.Placement.Left, 10);
    EXPECT_TRUE(tree.Placement.DownInf);
    ASSERT_EQ(tree.Properties.size(), 3u);
    EXPECT_EQ(tree.Properties[1], (TLevelProperty{"Width", "40", "Integer", 21}));

    const TLevelSection& skipped = sections[2];
    EXPECT_EQ(skipped.Kind, TLevelSectionKind::Skipped);
    EXPECT_TRUE(skipped.Properties.empty());
    // The skipped section's own Left=99 is not read, so its placement still holds the 10 from the
    // tree.
    EXPECT_EQ(skipped.Placement.Left, 10);

    // An empty line ends the section: the Top after it is not read; Left and DownInf carry over.
    const TLevelSection& yeti = sections[3];
    EXPECT_EQ(yeti.Kind, TLevelSectionKind::Enemy);
    EXPECT_EQ(yeti.Placement.Champ, 150);
    EXPECT_TRUE(yeti.Placement.Guardian);
    EXPECT_EQ(yeti.Placement.Top, 0);
    EXPECT_EQ(yeti.Placement.Left, 10);
    EXPECT_TRUE(yeti.Placement.DownInf);
    EXPECT_EQ(yeti.Properties.back(), (TLevelProperty{"Gardien", "True", "", 39}));
}

TEST(LevelFile, EveryEncodingAndLineEndReadsTheSameSections) {
    const std::vector<TLevelSection> expected = ReadLevel(kLevel, "test.lev");
    std::string utf16 = "\xFF\xFE";
    for (const char c : Joined(kLevel, "\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const TempDir dir;
    // The four forms are CRLF, LF, a UTF-8 mark with CRLF, and a UTF-16 LE mark with CRLF, each
    // written over the same test.lev.
    for (const std::string& bytes : {Joined(kLevel, "\r\n"), Joined(kLevel, "\n"),
                                     "\xEF\xBB\xBF" + Joined(kLevel, "\r\n"), utf16}) {
        const std::string path = dir.Write("test.lev", bytes);
        std::vector<TLevelSection> sections = ReadLevelFile(path);
        // ReadLevel is given that same path, so that both reads name the same file.
        EXPECT_EQ(sections, ReadLevel(kLevel, path));
    }
}

TEST(LevelFile, HostileLinesAreRefusedWithTheirLine) {
    const std::vector<std::string> background = {"[Object0]", "Source=BackGround"};
    const auto with = [&](const std::vector<std::string>& lines) {
        std::vector<std::string> all = background;
        all.insert(all.end(), lines.begin(), lines.end());
        return all;
    };
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::string error;
    } cases[] = {
        {"a width that is not a number", with({"Prop0Name=LevelWidth", "Prop0Value=large"}),
         "test.lev:4: \"large\" is not an integer"},
        {"a height below zero", with({"Prop0Name=LevelHeight", "Prop0Value=-1"}),
         "test.lev:4: \"-1\" is outside 0..1000000"},
        {"a picture up the folders",
         with({"Prop0Name=Picture", "Prop0Value=../../../../etc/passwd"}),
         "test.lev:4: Picture \"../../../../etc/passwd\" is not a bare file name"},
        {"music from an absolute path", with({"Prop0Name=Musique", "Prop0Value=/etc/passwd"}),
         "test.lev:4: Musique \"/etc/passwd\" is not a bare file name"},
        {"a property name with its value line missing",
         with({"[Object1]", "Style=Bound", "Source=bloc.bmp", "Prop0Name=Left", "[Object2]"}),
         "test.lev:7: \"\" is not an integer"},
        {"a header line with an empty name", with({"[Object1]", "Name=", "Source=arbre.elt"}),
         "test.lev:4: " + BadLevelHeaderText()},
        {"a property inside a header", with({"[Object1]", "Prop0Name=Left", "Source=arbre.elt"}),
         "test.lev:4: " + BadLevelHeaderText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadLevel(c.lines, "test.lev");
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(LevelFile, TeleportTargetsPairTheCommaLists) {
    const struct {
        std::string x;
        std::string y;
        std::int64_t max;
        std::vector<TLevelPoint> targets;
    } cases[] = {
        {"100,,300", "50,60", 100, {{100, 50}, {300, 60}}},
        {"1,2,3", "9", 100, {{1, 9}, {2, 0}, {3, 0}}},
        {",,", "", 100, {}},
        {"1,2,3,4", "", 1, {{1, 0}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x + " / " + c.y);
        TLevelPlacement placement;
        placement.TeleportX = c.x;
        placement.TeleportY = c.y;
        EXPECT_EQ(TeleportTargets(placement, "test.lev", c.max), c.targets);
    }
    TLevelPlacement bad;
    bad.TeleportY = "5,loin";
    // The error names TeleportYLine, the line recorded in the placement for the y list, and quotes
    // the item that is not a number.
    bad.TeleportYLine = 12;
    try {
        TeleportTargets(bad, "test.lev", 100);
        ADD_FAILURE() << "read";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "test.lev:12: \"loin\" is not an integer");
    }
}

TEST(LevelFile, WhatIsWrittenReadsBackToTheSameSections) {
    // As the level editor writes it: every line comes back as it was.
    std::vector<std::string> written = {"[Object0]", "Style=Object", "Name=Fond",
                                        "Source=BackGround"};
    // kLevel.begin() + 5 up to + 14 are the background's nine property lines, from
    // Prop0Name=Picture to Prop2Style=Integer.
    written.insert(written.end(), kLevel.begin() + 5, kLevel.begin() + 14);
    const std::vector<std::string> tree = {
        "[Object1]",           "Style=Object",       "Name=Porte",        "Source=porte.elt",
        "Prop0Name=TeleportX", "Prop0Value=1,2",     "Prop0Style=String", "Prop1Name=Width",
        "Prop1Value=40",       "Prop1Style=Integer", "Prop2Name=ZOrder",  "Prop2Value=3",
        "Prop2Style=Integer"};
    written.insert(written.end(), tree.begin(), tree.end());
    const std::vector<TLevelSection> sections = ReadLevel(written, "test.lev");
    // WriteLevel must give back the exact lines that were read, and reading those lines again must
    // give equal sections.
    EXPECT_EQ(WriteLevel(sections), written);
    EXPECT_EQ(ReadLevel(WriteLevel(sections), "test.lev"), sections);
}

} // namespace
