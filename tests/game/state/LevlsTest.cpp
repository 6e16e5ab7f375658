/*
 * Builds level files in the level editor's text format, loads them through StartLevel and checks
 * the global playfield state the load fills: layers, shared elements, placed bounds, players,
 * enemies, teleport targets, music and frame time. Before each test the fixture writes every
 * picture, element, bound and character file the levels name. Start writes the generated text to
 * data/lev/test.lev and loads it, so each call replaces whatever level the previous call left. The
 * failure cases check the error text, then either the log or the single fatal message box, and
 * finally that no part of the half-loaded level remains.
 */
#include "support/ContentFixture.h"

#include "game/base/Divers.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/Players.h"
#include "game/state/Levls.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One [Objectn] block of a level file. Props keeps its order, and that order fixes the line on
// which each value is written. A Name left empty writes a bare Name= line, which the loader
// rejects.
struct Section {
    std::string Style;
    std::string Source;
    std::vector<std::pair<std::string, std::string>> Props;
    std::string Name = "Elément";
};

// A level file as the level editor writes it: [Objectn], Style, Name, Source, then the three
// lines of each property.
std::string LevelText(const std::vector<Section>& sections) {
    std::string text;
    for (size_t n = 0; n < sections.size(); ++n) {
        const Section& s = sections[n];
        // The section index is appended to the name, so by default section 3 is named Elément3; an
        // empty Name stays empty rather than becoming the bare index.
        const std::string name = s.Name.empty() ? "" : s.Name + std::to_string(n);
        text += "[Object" + std::to_string(n) + "]\r\nStyle=" + s.Style + "\r\nName=" + name +
                "\r\nSource=" + s.Source + "\r\n";
        for (size_t k = 0; k < s.Props.size(); ++k) {
            const std::string p = "Prop" + std::to_string(k);
            // Each property takes three lines, so a section with p properties spans 4 + 3p lines.
            // A Background with five properties spans 19 lines and an Object with seven spans 25,
            // which puts values on the lines the error cases expect.
            text += p + "Name=" + s.Props[k].first + "\r\n" + p + "Value=" + s.Props[k].second +
                    "\r\n" + p + "Style=Integer\r\n";
        }
    }
    return text;
}

// With the default empty music the section writes a bare Musique= line, and no music is loaded.
Section Background(const std::string& music = "") {
    return {"Object",
            "BackGround",
            {{"Picture", "sky.bmp"},
             {"LevelWidth", "1600"},
             {"LevelHeight", "900"},
             {"LevelName", "Mon niveau"},
             {"Musique", music}}};
}

// Left is always Props[0] and Top is Props[1]; the malformed-number case relies on this when it
// overwrites Props[1].
Section Object(const std::string& source, int left, int top, int zOrder) {
    return {"Object",
            source,
            {{"Left", std::to_string(left)},
             {"Top", std::to_string(top)},
             {"Width", "4"},
             {"Height", "2"},
             {"DownInf", "False"},
             {"Down", "0"},
             {"ZOrder", std::to_string(zOrder)}}};
}

// Champ becomes the loaded enemy's Range, as the enemy checks show.
Section Character(const std::string& source, int left, int top, int champ = 0) {
    return {"Perso",
            source,
            {{"Left", std::to_string(left)},
             {"Top", std::to_string(top)},
             {"Champ", std::to_string(champ)}}};
}

class LevlsTest : public ContentTest {
  protected:
    LevlsTest() {
        WritePicture("back/sky.bmp", 16, 9);
        WritePicture("bmp/tile.bmp");
        WritePicture("bmp/p.bmp");
        Write("elt/Tree.elt", {"BitmapFile=tile.bmp", "PictureWidth=4", "PictureHeight=2"});
        // door.elt is the only element marked Teleporter.
        Write("elt/door.elt", {"BitmapFile=tile.bmp", "Teleporter=True"});
        Write("bnd/block.bnd", {"0,0", "50,0", "50,50", "0,50"});
        // The same text serves both player files and the enemy file, so any difference between
        // players comes from the file name alone. StartLife -1 makes a loaded enemy armoured.
        const std::initializer_list<std::string> character = {
            "Life=5",       "MaxLife=6", "StartLife=-1", "[Sp.bmp]",    "FramesCount=1", "[Mstand]",
            "Sprite=p.bmp", "Speed=0",   "Direction=0",  "MMinLife=-1", "MMaxLife=-1",   "[Mwalk]",
            "Sprite=p.bmp", "Speed=80",  "Direction=1",  "MMinLife=-1", "MMaxLife=-1"};
        Write("prs/hero.prs", character);
        Write("prs/other.prs", character);
        Write("enm/blob.enm", character);
    }

    bool Start(const std::vector<Section>& sections, std::string* error = nullptr) {
        game.Dir().Write("data/lev/test.lev", LevelText(sections));
        return StartLevel("test.lev", error);
    }

    // Checks every global that a level fills, so a failed or absent load can be shown to leave
    // nothing behind.
    static void ExpectCleared() {
        for (const auto& layer : Playfield->Layers) {
            EXPECT_TRUE(layer.empty());
        }
        EXPECT_TRUE(Elements.empty());
        EXPECT_TRUE(Bounds.empty());
        EXPECT_TRUE(PlacedBounds.empty());
        EXPECT_EQ(Playfield->Background, nullptr);
        EXPECT_EQ(Playfield->Player1, nullptr);
        EXPECT_TRUE(Playfield->SrcEnnemies.empty());
        EXPECT_EQ(Playfield->Balls, nullptr);
    }
};

TEST_F(LevlsTest, ABackgroundOnlyLevelHasItsSizeBordersAndAnEmptyProjectileList) {
    // Advancing the clock first makes Now() nonzero, so the LastFrameTime check can tell a time
    // that was set from a default one.
    platform::AdvanceClock(40);
    ASSERT_TRUE(Start({Background()}));
    EXPECT_EQ(Playfield->LevelWidth, 1600);
    EXPECT_EQ(Playfield->LevelHeight, 900);
    ASSERT_NE(Playfield->Background, nullptr);
    EXPECT_EQ(Playfield->Background->Width, 16);
    EXPECT_EQ(Playfield->Background->Height, 9);
    EXPECT_FALSE(Playfield->HasMusic);
    EXPECT_EQ(Playfield->Music, nullptr);
    for (const auto& layer : Playfield->Layers) {
        EXPECT_TRUE(layer.empty());
    }
    // With no Bound sections, the four placements are the level borders; the second lies along the
    // bottom, at LevelHeight 900.
    ASSERT_EQ(PlacedBounds.size(), 4u);
    EXPECT_EQ(PlacedBounds[1].Y, 900);
    ASSERT_NE(Playfield->Balls, nullptr);
    EXPECT_EQ(Playfield->LastFrameTime, Now());

    // Loading a second level over the first shows that music comes from this section alone.
    ASSERT_TRUE(Start({Background("theme.mp3")}));
    EXPECT_TRUE(Playfield->HasMusic);
    EXPECT_NE(Playfield->Music, nullptr);
}

TEST_F(LevlsTest, ObjectsGoToTheirLayersAndShareElementsByExactName) {
    Section late{"Object", "Tree.elt", {{"Left", "5"}, {"Top", "6"}, {"Down", "2"}}};
    late.Props.emplace_back("DownInf", "True");
    // Section 0 is the background; sections 1 to 5 have ZOrder 3, 4, 1, 0 and 5; then comes the
    // late section. ZOrder z goes to layer index z - 1, so ZOrder 3 and 4 land on Layers[2] and
    // Layers[3].
    ASSERT_TRUE(Start({Background(), Object("Tree.elt", 10, 20, 3), Object("tree.elt", 30, 40, 4),
                       Object("Tree.elt", 50, 60, 1), Object("Tree.elt", 70, 80, 0),
                       Object("Tree.elt", 90, 100, 5), late}));
    // Two spellings, two elements; the second file is found whatever its case on disk.
    ASSERT_EQ(Elements.size(), 2u);
    EXPECT_EQ(Elements[1]->FileName, "tree.elt");
    ASSERT_EQ(Playfield->Layers[2].size(), 1u);
    ASSERT_EQ(Playfield->Layers[3].size(), 1u);
    // tree.elt is the second element loaded, so its EltIndex is 1.
    EXPECT_EQ(Playfield->Layers[3][0]->EltIndex, 1);
    // ZOrder 1, then 0 and 5 (outside 1 to 4), then the last section's ZOrder kept from the
    // section before: all on layer 1.
    ASSERT_EQ(Playfield->Layers[0].size(), 4u);
    const TWobObject& first = *Playfield->Layers[0][0];
    EXPECT_EQ(first.X, 50);
    EXPECT_EQ(first.Y, 60);
    EXPECT_EQ(first.EltIndex, 0);
    // Section 3 gets the default name with its own index appended.
    EXPECT_EQ(first.Name, "Elément3");
    EXPECT_EQ(first.Source, "Tree.elt");
    EXPECT_TRUE(first.Active);
    EXPECT_EQ(first.AnimStart, Now());
    const TWobObject& last = *Playfield->Layers[0][3];
    EXPECT_EQ(last.IndexInLayer, 3);
    // Down 2 and DownInf True come from the late section's own properties.
    EXPECT_EQ(last.Down, 2);
    EXPECT_TRUE(last.DownInf);
    EXPECT_TRUE(last.Teleports.empty());
}

TEST_F(LevlsTest, TeleportTargetsPairTheCommaLists) {
    // Empty items in a list are dropped, and the shorter list is padded with 0. "100,,300" gives
    // two X values to pair with two Y values; "7" pairs only with 1; ",9" gives one Y value, with
    // X 0.
    const struct {
        const char* X;
        const char* Y;
        std::vector<TPoint> Targets;
    } cases[] = {
        {"100,,300", "50,60", {{100, 50}, {300, 60}}},
        {"1,2,3", "7", {{1, 7}, {2, 0}, {3, 0}}},
        {"", ",9", {{0, 9}}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        // ZOrder 2 puts the door on Layers[1].
        Section door = Object("door.elt", 0, 0, 2);
        door.Props.emplace_back("TeleportX", c.X);
        door.Props.emplace_back("TeleportY", c.Y);
        ASSERT_TRUE(Start({Background(), door}));
        ASSERT_EQ(Playfield->Layers[1].size(), 1u);
        EXPECT_EQ(Playfield->Layers[1][0]->Teleports, c.Targets) << c.X << " / " << c.Y;
    }
}

TEST_F(LevlsTest, BoundsPlayersAndEnemies) {
    // The bound names block.bmp, but the loader reads bnd/block.bnd. Down 2 adds two copies below,
    // so Top 400 with the 50-pixel block gives placements at 400, 450 and 500.
    Section bound{"Bound", "block.bmp", {{"Left", "10"}, {"Top", "400"}, {"Down", "2"}}};
    Section guardian = Character("blob.enm", 9, 10);
    guardian.Props.push_back({"Gardien", "True"});
    ASSERT_TRUE(
        Start({Background(), bound, Character("hero.prs", 1, 2), Character("hero.prs", 3, 4),
               Character("other.prs", 5, 6), Character("blob.enm", 7, 8, 120), guardian,
               Character("blob.enm", 11, 12, 30)}));
    // The bound's three placements come before the four borders.
    ASSERT_EQ(PlacedBounds.size(), 3u + 4u);
    EXPECT_EQ(PlacedBounds[2].Y, 500);
    EXPECT_EQ(PlacedBounds[0].Bound, PlacedBounds[2].Bound);

    const TPlayer& one = *Playfield->Player1;
    const TPlayer& two = *Playfield->Player2;
    EXPECT_EQ(one.Source, two.Source); // same file: one description; the third is ignored
    EXPECT_EQ(one.Number, 1);
    EXPECT_EQ(two.Number, 2);
    EXPECT_EQ(two.X, 3.0f);
    EXPECT_EQ(two.RespawnY, 4);
    EXPECT_EQ(one.Life, 5);
    EXPECT_EQ(one.Lives, 2);
    EXPECT_EQ(one.LivesShown, 2);
    EXPECT_EQ(one.WeaponIndex, -1);
    // The first movement: the last match over postures, classes and directions (1, -1, 0).
    ASSERT_NE(one.Movement, nullptr);
    EXPECT_EQ(one.Movement, one.Source->Movements[0].get());
    EXPECT_EQ(one.MoveDir, 0);
    EXPECT_EQ(one.SpeedClass, 3);
    EXPECT_EQ(one.Movement->Sprite->AnimStart, Now());

    ASSERT_EQ(Playfield->SrcEnnemies.size(), 1u);
    // Three enemy sections share a single blob.enm description.
    ASSERT_EQ(Playfield->Ennemies.size(), 3u);
    const TEnnemy& enemy = *Playfield->Ennemies[1];
    EXPECT_EQ(enemy.Source, Playfield->SrcEnnemies[0].get());
    EXPECT_EQ(enemy.HomeX, 9);
    EXPECT_EQ(enemy.Y, 10.0f);
    EXPECT_EQ(enemy.Life, kArmouredLife); // StartLife -1: armoured
    EXPECT_EQ(enemy.Range, 0);
    // Range is taken from Champ: 120, then 0 where Champ is left at its default, then 30.
    EXPECT_EQ(Playfield->Ennemies[0]->Range, 120);
    EXPECT_EQ(Playfield->Ennemies[2]->Range, 30);
    // The guardian mark belongs to its own section only.
    EXPECT_FALSE(Playfield->Ennemies[0]->Guardian);
    EXPECT_TRUE(enemy.Guardian);
    EXPECT_FALSE(Playfield->Ennemies[2]->Guardian);
}

TEST_F(LevlsTest, AnotherPlayerFileIsLoadedForPlayerTwo) {
    ASSERT_TRUE(Start({Background(), Character("hero.prs", 1, 2), Character("other.prs", 3, 4)}));
    EXPECT_NE(Playfield->Player1->Source, Playfield->Player2->Source);
    // A second player file loads its own description, stored under its full path beneath AppDir.
    EXPECT_EQ(Playfield->Player2->Source->FileName, AppDir + "data/prs/other.prs");
}

TEST_F(LevlsTest, AStyleAfterTheSourceIsThatOfTheSectionBefore) {
    Write("bnd/Tree.bnd", {"0,0", "1,1", "0,1"});
    // The extra section writes Source before Style, so it still takes the Bound style of the
    // section before it. Tree.elt then maps to bnd/Tree.bnd, and no element is loaded.
    game.Dir().Write("data/lev/test.lev",
                     LevelText({Background(), {"Bound", "block.bmp", {{"Left", "0"}}}}) +
                         "[Object2]\r\nName=late\r\nSource=Tree.elt\r\nStyle=Object\r\n"
                         "Prop0Name=Left\r\nProp0Value=3\r\n");
    ASSERT_TRUE(StartLevel("test.lev"));
    EXPECT_TRUE(Elements.empty());
    // The two level bounds come before the four borders, so the late one is PlacedBounds[1], at
    // Left 3.
    ASSERT_EQ(PlacedBounds.size(), 2u + 4u);
    EXPECT_EQ(PlacedBounds[1].Bound->Name, "Tree");
    EXPECT_EQ(PlacedBounds[1].X, 3);
}

TEST_F(LevlsTest, EveryLineEndAndByteOrderMarkKeepsTheWholeLevel) {
    std::string crOnly = LevelText({Background(), Object("Tree.elt", 1, 2, 1)});
    // Turning each \n into \r leaves \r\r pairs, which unique then folds into single \r line ends.
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    crOnly.erase(std::unique(crOnly.begin(), crOnly.end(),
                             [](char a, char b) { return a == '\r' && b == '\r'; }),
                 crOnly.end());
    const std::string utf8 = LevelText({Background(), Object("Tree.elt", 1, 2, 1)});
    // Little-endian UTF-16: the FF FE mark, then every byte of the text followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : utf8) {
        utf16 += c;
        utf16 += '\0';
    }
    // Each encoding must give the same width and the same object at Y 2, so no line may be lost or
    // merged.
    for (const std::string& text : {crOnly, "\xEF\xBB\xBF" + utf8, utf16}) {
        game.Dir().Write("data/lev/test.lev", text);
        ASSERT_TRUE(StartLevel("test.lev")) << testing::PrintToString(text.substr(0, 8));
        EXPECT_EQ(Playfield->LevelWidth, 1600);
        ASSERT_EQ(Playfield->Layers[0].size(), 1u);
        EXPECT_EQ(Playfield->Layers[0][0]->Y, 2);
    }
}

TEST_F(LevlsTest, AFailedLoadLeavesNoPartialLevel) {
    Section badNumber = Object("Tree.elt", 0, 0, 1);
    // Props[1] is Top. The 53 in the expected error counts 19 background lines, 25 lines for the
    // first object, then this section's 4 header lines and Left's 3 lines, which puts Top's value
    // on the 53rd line.
    badNumber.Props[1].second = "haut";
    Section emptyName = Object("Tree.elt", 0, 0, 1);
    emptyName.Name = "";
    // Each bound carries Down 99999. The count is checked against 200000, and the error points at
    // 34, the header of the third bound section (19 + 7 + 7 + 1).
    const Section bounds{"Bound", "block.bnd", {{"Down", "99999"}}};
    Section outsidePicture = Background();
    // A path that climbs out of the picture folder must be refused as not a bare file name.
    outsidePicture.Props[0].second = "../../../../etc/passwd";
    const struct {
        const char* Name;
        std::vector<Section> Sections;
        std::string Error;
        const char* Log;
    } cases[] = {
        {"malformed number",
         {Background(), Object("Tree.elt", 1, 1, 1), badNumber},
         "test.lev:53: \"haut\" is not an integer",
         "PANIC MODE : Could not load level test.lev"},
        {"missing element",
         {Background(), Object("Tree.elt", 1, 1, 1), Object("nope.elt", 0, 0, 1)},
         "test.lev:48: Source=\"nope.elt\" names a file that failed: " + AppDir +
             "data/elt/nope.elt: cannot read the file: No such file or directory",
         "PANIC MODE : Could not find element nope.elt"},
        {"missing bound",
         {Background(), {"Bound", "gone.bmp", {{"Left", "1"}}}},
         "test.lev:23: Source=\"gone.bmp\" names a file that failed: " + AppDir +
             "data/bnd/gone.bnd: cannot read the file: No such file or directory",
         "PANIC MODE : Could not load level"},
        {"missing character",
         {Background(), Character("hero.prs", 0, 0), Character("ghost.enm", 0, 0)},
         "test.lev:36: Source=\"ghost.enm\" names a file that failed: " + AppDir +
             "data/enm/ghost.enm: cannot read the file",
         "PANIC MODE : Could not load level"},
        {"coordinate out of range",
         {Background(), Object("Tree.elt", 2147483647, 1, 1)},
         "test.lev:25: \"2147483647\" is outside -1000000..1000000",
         "PANIC MODE : Could not load level test.lev"},
        {"more placements than a level holds",
         {Background(), bounds, bounds, bounds},
         "test.lev:34: the level places more than 200000 objects, characters, bounds and "
         "teleport targets",
         "PANIC MODE : Could not load level test.lev"},
        {"background picture outside its folder",
         {outsidePicture},
         "test.lev:6: Picture \"../../../../etc/passwd\" is not a bare file name",
         "PANIC MODE : Could not load level test.lev"},
        {"music outside its folder",
         {Background("/tmp/theme.mp3")},
         "test.lev:18: Musique \"/tmp/theme.mp3\" is not a bare file name",
         "PANIC MODE : Could not load level test.lev"},
        {"empty header name",
         {Background(), Object("Tree.elt", 1, 1, 1), emptyName},
         "Erreur : fichier non valide [Création nouvel objet] : test.lev",
         nullptr},
    };
    for (const auto& c : cases) {
        // Message boxes are cleared for each case, so the count checks see only this load's box.
        game.boxes.clear();
        std::string error;
        EXPECT_FALSE(Start(c.Sections, &error)) << c.Name;
        // The error is converted from Windows-1252 before the search, because the expected texts
        // hold accented characters.
        EXPECT_NE(platform::Windows1252ToUtf8(error).find(c.Error), std::string::npos)
            << c.Name << ": " << error;
        // A case with a log message must log it and show no box. A case without one must show a
        // single fatal box whose text is the error itself.
        if (c.Log != nullptr) {
            EXPECT_NE(game.LogText().find(c.Log), std::string::npos) << c.Name;
            EXPECT_TRUE(game.boxes.empty()) << c.Name;
        } else {
            ASSERT_EQ(game.boxes.size(), 1u);
            EXPECT_EQ(game.boxes[0].caption, "Erreur fatale");
            EXPECT_EQ(game.boxes[0].text, c.Error);
        }
        // Whatever section the failure happens at, every global must be left empty.
        ExpectCleared();
    }
    // A missing level file also fails, and it too leaves the state clean.
    EXPECT_FALSE(StartLevel("absent.lev"));
    ExpectCleared();
}

} // namespace
