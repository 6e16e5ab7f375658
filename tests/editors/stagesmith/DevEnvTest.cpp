/*
 * Tests the stagesmith level document (TDevEnv) against a fixture data tree and against the demo
 * levels in the binary directory. It covers reading and writing level files, the catalogue of
 * placeable files, and the commands that add, place, reorder, move, copy, delete and paste
 * objects. NewDocument gives each test a fresh fixture whose document holds only the new level's
 * background at index 0. GameReads parses a file with the game's own reader, so a saved file can
 * be checked against what the game takes from the file that was opened. Failing commands are
 * checked to return false, fill an error string and leave Objects unchanged.
 */
#include "LevelFixture.h"

#include "editors/common/EditorFiles.h"
#include "editors/stagesmith/DevEnv.h"
#include "shared/content/ContentError.h"
#include "shared/content/LevelFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace stagesmith;

namespace {

// A document on the fixture, with a new level.
struct NewDocument {
    // Declared before env on purpose: members are built in declaration order, and env's
    // initializer calls fixture.Root(), so swapping the two would use a fixture not yet
    // constructed.
    LevelFixture fixture;
    TDevEnv env{fixture.Root()};
    // NewLevel puts the background at index 0, so in every test the first added object is
    // Objects[1].
    NewDocument() { env.NewLevel(); }

    // A failing ASSERT_TRUE here returns only from Add, not from the calling test; the test is
    // still marked failed and the error text is printed.
    void Add(const QString& line) {
        QString error;
        ASSERT_TRUE(env.AddFromCatalogue(line, error)) << error.toStdString();
    }
};

// What the game takes from a level file: the sections it places, each with its kind, name,
// source, placement and background values, without the lines they stand on. Nothing when the
// game refuses the file.
struct GameSection {
    TLevelSectionKind Kind;
    std::string Name;
    std::string Source;
    TLevelPlacement Placement;
    TLevelBackground Background;

    // The defaulted comparison compares all five members in order, so it needs TLevelPlacement and
    // TLevelBackground to be equality comparable as well.
    bool operator==(const GameSection&) const = default;
};

// The path goes through QFile::encodeName because the game's reader takes a std::string. Only
// ContentError is turned into nullopt; any other exception escapes to the test.
std::optional<std::vector<GameSection>> GameReads(const QString& path) {
    std::vector<TLevelSection> sections;
    try {
        sections = ReadLevelFile(QFile::encodeName(path).toStdString());
    } catch (const ContentError&) {
        return std::nullopt;
    }
    std::vector<GameSection> placed;
    for (TLevelSection& section : sections) {
        // Skipped sections are dropped, so an object the game does not place, as in the "a style
        // the game skips" case, does not have to survive the round trip.
        if (section.Kind != TLevelSectionKind::Skipped) {
            // These fields record where the teleport values stood in the file. The rewritten file
            // may put them on other lines, so they are zeroed and only the values are compared.
            section.Placement.TeleportXLine = 0;
            section.Placement.TeleportYLine = 0;
            placed.push_back({section.Kind, section.Name, section.Source, section.Placement,
                              section.Background});
        }
    }
    return placed;
}

} // namespace

// For each variant, the editor must open the file exactly when the game accepts it. Saving it to
// another file must then give the same sections the game read before.
TEST(StagesmithDocument, WhatItSavesTheGameReadsAsTheFileItOpened) {
    const std::string level = "[Object0]\r\nStyle=Object\r\nName=Fond\r\nSource=BackGround\r\n"
                              "Prop0Name=LevelWidth\r\nProp0Value=900\r\nProp0Style=Integer\r\n"
                              "Prop1Name=LevelHeight\r\nProp1Value=700\r\n"
                              "[Object1]\r\nName=Porte\r\nSource=porte.elt\r\n"
                              "Prop0Name=Left\r\nProp0Value=150\r\n"
                              "Prop1Name=TeleportX\r\nProp1Value=10,,30\r\n"
                              "[Object2]\r\nStyle=Perso\r\nName=Monstre\r\nSource=monstre.enm\r\n"
                              "Prop0Name=Gardien\r\nProp0Value=True\r\n"
                              "[Object3]\r\nName=Sol\r\nSource=sol.bmp\r\nStyle=Bound\r\n"
                              "Prop0Name=Down\r\nProp0Value=2\r\n";
    // Builds UTF-16 little-endian text: the FF FE mark, then each byte followed by a zero byte.
    // This works only because the level text is plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (const char c : level) {
        utf16 += c;
        utf16 += '\0';
    }
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"plain", level, true},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + level, true},
        {"UTF-16", utf16, true},
        {"truncated last section", level + "[Object4]\r\nStyle=Object\r\nName=Coup", true},
        {"a style the game skips", level + "[Object4]\r\nStyle=Enm\r\nSource=bloc.elt\r\n", true},
        {"upper-case boolean",
         level + "[Object4]\r\nStyle=Object\r\nName=B\r\nSource=bloc.elt\r\n"
                 "Prop0Name=DownInf\r\nProp0Value=TRUE\r\n",
         true},
        {"a header the game refuses", level + "[Object4]\r\nName=\r\nSource=bloc.elt\r\n", false},
        {"a number the game refuses",
         level + "[Object4]\r\nStyle=Object\r\nName=B\r\nSource=bloc.elt\r\n"
                 "Prop0Name=ZOrder\r\nProp0Value=un\r\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document and fixture for each case, so a refused file cannot leave state behind
        // for the next case.
        NewDocument doc;
        const QString path = doc.fixture.Path("data/lev/test.lev");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        file.close();
        // Read before the editor touches anything, giving the reference that the saved file must
        // match.
        const std::optional<std::vector<GameSection>> before = GameReads(path);
        QStringList messages;
        QString error;
        EXPECT_EQ(doc.env.ReadLevel(path, messages, error), c.opens) << error.toStdString();
        EXPECT_EQ(before.has_value(), c.opens);
        // A refused file only has to produce a non-empty error; there is nothing to save.
        if (!c.opens) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        // Saving under a second name means the final read sees what WriteLevel produced, not the
        // input file.
        doc.env.FileName = doc.fixture.Path("data/lev/saved.lev");
        ASSERT_TRUE(doc.env.WriteLevel(error)) << error.toStdString();
        EXPECT_EQ(GameReads(doc.env.FileName), before);
    }
}

TEST(StagesmithDocument, CatalogueListsTheFourGroupsInOrderEachByName) {
    NewDocument doc;
    EXPECT_EQ(doc.env.Catalogue(), QStringList({"bnd: sol.bmp", "elt: bloc.elt", "elt: porte.elt",
                                                "prs: heros.prs", "enm: monstre.enm"}));
    // The element entries carry their file's values (bitmap name, width) but no picture yet:
    // Loaded stays false until a preview is loaded.
    ASSERT_EQ(doc.env.Elements.size(), 2u);
    EXPECT_EQ(doc.env.Elements[0].BitmapFile, "bloc.bmp");
    EXPECT_EQ(doc.env.Elements[0].Width, 100);
    EXPECT_FALSE(doc.env.Elements[0].Loaded);
}

TEST(StagesmithDocument, NewLevelHasTheBackgroundWithItsFiveProperties) {
    NewDocument doc;
    ASSERT_EQ(doc.env.Objects.size(), 1u);
    // Five properties, each with Name, Value and Style lines; Musique has an empty value but still
    // writes all three lines.
    EXPECT_EQ(doc.env.LevelLines(),
              QStringList({"[Object0]", "Style=Object", "Name=Elément0", "Source=BackGround",
                           "Prop0Name=Picture", "Prop0Value=aube.bmp", "Prop0Style=File",
                           "Prop1Name=LevelWidth", "Prop1Value=800", "Prop1Style=Integer",
                           "Prop2Name=LevelHeight", "Prop2Value=600", "Prop2Style=Integer",
                           "Prop3Name=LevelName", "Prop3Value=Mon niveau", "Prop3Style=String",
                           "Prop4Name=Musique", "Prop4Value=", "Prop4Style=String"}));
    // After NewLevel the background is the selection, so the next object added is placed relative
    // to the view.
    EXPECT_EQ(doc.env.SelectedIndex(), 0);
}

// Every demo level must read without messages and write back identically, which shows that reading
// keeps everything needed to rebuild the file.
TEST(StagesmithDocument, DemoLevelsReadAndWriteBackByteForByte) {
    const QString levels = BinDir() + "data/lev/";
    const QStringList names = QDir(levels).entryList({"*.lev"}, QDir::Files);
    // Without this check, an empty or missing demo folder would let the loop pass without testing
    // anything.
    ASSERT_FALSE(names.isEmpty());
    // The output goes to a temporary directory that is removed when the test ends, so the demo
    // files are never overwritten.
    QTemporaryDir out;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Rooted at BinDir, so each demo level's sources resolve against the shipped data.
        TDevEnv env(BinDir());
        QStringList messages;
        QString error;
        ASSERT_TRUE(env.ReadLevel(levels + name, messages, error)) << error.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        env.FileName = out.path() + '/' + name;
        ASSERT_TRUE(env.WriteLevel(error)) << error.toStdString();
        EXPECT_EQ(LevelFixture::ReadBytes(env.FileName), LevelFixture::ReadBytes(levels + name));
    }
}

TEST(StagesmithDocument, ReadingKeepsObjectsPropertiesAndPreviews) {
    TDevEnv env(BinDir());
    QStringList messages;
    QString error;
    // Reading fills GraphicEnv from the background's size properties and links each object to its
    // entry in Elements or Characters through RefIndex.
    ASSERT_TRUE(env.ReadLevel(BinDir() + "data/lev/premiers_pas.lev", messages, error));
    EXPECT_EQ(env.GraphicEnv.LevelWidth, 16000);
    EXPECT_EQ(env.GraphicEnv.LevelHeight, 1000);
    const TWobObject& cloud = env.Objects[1];
    EXPECT_EQ(cloud.Source, "nuage.elt");
    // IndexInList matches the object's position in Objects.
    EXPECT_EQ(cloud.IndexInList, 1);
    ASSERT_GE(cloud.RefIndex, 0);
    // Reading loads the preview of each element the level uses, unlike the bare catalogue entries
    // of a new document.
    EXPECT_TRUE(env.Elements[cloud.RefIndex].Loaded);
    EXPECT_FALSE(env.Elements[cloud.RefIndex].Bitmap.isNull());
    bool player = false;
    // The player is the character whose source is a .prs file; its Characters entry must not be
    // marked as an enemy, and at least one must exist.
    for (const TWobObject& object : env.Objects) {
        if (object.Kind == KindCharacter && object.Source.endsWith(".prs")) {
            player = true;
            EXPECT_FALSE(env.Characters.at(object.RefIndex).IsEnemy);
        }
    }
    EXPECT_TRUE(player);
}

// An object whose source cannot be found is reported but kept, so the level still opens and saves
// unchanged.
TEST(StagesmithDocument, MissingElementIsToldAndTheObjectKept) {
    NewDocument doc;
    const QStringList lines = {"[Object0]",
                               "Style=Object",
                               "Name=Fond",
                               "Source=BackGround",
                               "Prop0Name=LevelWidth",
                               "Prop0Value=900",
                               "Prop0Style=Integer",
                               "Prop1Name=LevelHeight",
                               "Prop1Value=700",
                               "Prop1Style=Integer",
                               "[Object1]",
                               "Style=Object",
                               "Name=Perdu",
                               "Source=disparu.elt",
                               "Prop0Name=Left",
                               "Prop0Value=10",
                               "Prop0Style=Integer",
                               "[Object2]",
                               "Style=Object",
                               "Name=Perdu aussi",
                               "Source=disparu.elt"};
    const QString path = doc.fixture.WriteLines("data/lev/test.lev", lines);
    QStringList messages;
    QString error;
    ASSERT_TRUE(doc.env.ReadLevel(path, messages, error)) << error.toStdString();
    // Two objects naming the same missing file give two messages, one per object, each naming its
    // own object.
    EXPECT_EQ(messages,
              QStringList({"Impossible de charger Perdu car le fichier qui lui est associé est "
                           "introuvable (disparu.elt)",
                           "Impossible de charger Perdu aussi car le fichier qui lui est associé "
                           "est introuvable (disparu.elt)"}));
    // -1 marks an object with no catalogue entry.
    EXPECT_EQ(doc.env.Objects[1].RefIndex, -1);
    // The read lines equal the written ones exactly, so the unresolved object keeps its properties
    // and their types.
    EXPECT_EQ(doc.env.LevelLines(), lines);
    EXPECT_EQ(doc.env.GraphicEnv.LevelWidth, 900);
    // FileName takes the path that was read, so a later WriteLevel saves back to it.
    EXPECT_EQ(doc.env.FileName, path);
}

TEST(StagesmithDocument, ReadingFollowsTheGamesRules) {
    NewDocument doc;
    // Lines before the first object are passed over; an object whose style the game does not
    // place is left out with a message; a name the kind does not read keeps its value and type
    // lines; an unknown type word leaves the type "Integer".
    const QString path = doc.fixture.WriteLines("data/lev/regles.lev", {"ligne avant tout objet",
                                                                        "[Object0]",
                                                                        "Source=BackGround",
                                                                        "Prop0Name=LevelWidth",
                                                                        "Prop0Value=800",
                                                                        "Prop1Name=LevelHeight",
                                                                        "Prop1Value=600",
                                                                        "[Object1]",
                                                                        "Style=Bizarre",
                                                                        "Source=bloc.elt",
                                                                        "Prop0Name=Left",
                                                                        "Prop0Value=5",
                                                                        "[Object2]",
                                                                        "Style=Object",
                                                                        "Source=bloc.elt",
                                                                        "Prop0Name=Width",
                                                                        "Prop0Value=7",
                                                                        "Prop0Style=Integer",
                                                                        "Prop1Name=Left",
                                                                        "Prop1Value=5",
                                                                        "Prop1Style=Rien"});
    QStringList messages;
    QString error;
    ASSERT_TRUE(doc.env.ReadLevel(path, messages, error)) << error.toStdString();
    EXPECT_EQ(messages, QStringList({"L'objet de la ligne 8 (« bloc.elt ») n'est pas lu par le "
                                     "jeu et n'est pas gardé."}));
    ASSERT_EQ(doc.env.Objects.size(), 2u);
    const TWobObject& object = doc.env.Objects[1];
    EXPECT_EQ(object.Kind, KindElement);
    // Without a Name= line the object is named after its position in the document: the file's
    // [Object2] becomes Objects[1], so it is Elément1.
    EXPECT_EQ(object.Name, "Elément1");
    // 0 is bloc.elt, the first entry in Elements.
    EXPECT_EQ(object.RefIndex, 0);
    ASSERT_EQ(object.Properties.size(), 2u);
    EXPECT_EQ(object.Properties[0], (TWobProperty{"Width", "7", TypeInteger}));
    // "Rien" is not a type word, so Left reads as TypeInteger.
    EXPECT_EQ(object.Properties[1], (TWobProperty{"Left", "5", TypeInteger}));
}

// Each kind of failure must leave the objects exactly as they were, including the bloc added
// before the read.
TEST(StagesmithDocument, UnreadableLevelLeavesTheDocumentAsItWas) {
    NewDocument doc;
    doc.Add("elt: bloc.elt");
    const std::vector<TWobObject> before = doc.env.Objects;
    const QString empty = doc.fixture.WriteLines("data/lev/vide.lev", {"rien"});
    // The level itself is well formed; the failure comes from the element file it uses, whose
    // second line holds a width that is not a number.
    doc.fixture.WriteLines("data/elt/casse.elt", {"BitmapFile=bloc.bmp", "PictureWidth=abc"});
    const QString broken =
        doc.fixture.WriteLines("data/lev/casse.lev", {"[Object0]", "Source=BackGround", "[Object1]",
                                                      "Style=Object", "Source=casse.elt"});
    const QString badHeader =
        doc.fixture.WriteLines("data/lev/entete.lev", {"[Object0]", "Source=BackGround",
                                                       "[Object1]", "Name=", "Source=x"});
    const QString badNumber =
        doc.fixture.WriteLines("data/lev/nombre.lev", {"[Object0]", "Source=BackGround",
                                                       "Prop0Name=LevelWidth", "Prop0Value=large"});
    struct Case {
        QString path;
        QString error;
    };
    const Case cases[] = {
        {doc.fixture.Path("data/lev/absent.lev"),
         editors::ContentErrorMessage(doc.fixture.Path("data/lev/absent.lev"), 0,
                                      "impossible de lire le fichier (fichier introuvable)")},
        {empty, "Le fichier « " + empty + " » ne contient aucun objet."},
        {broken, editors::ContentErrorMessage(doc.fixture.Path("data/elt/casse.elt"), 2,
                                              "\"abc\" n'est pas un nombre entier")},
        {badHeader, editors::ContentErrorMessage(
                        badHeader, 4,
                        "l'en-tête d'un objet n'admet que des lignes Name=, Style= et Source= "
                        "avec une valeur ; le jeu refuse ce fichier.")},
        {badNumber,
         editors::ContentErrorMessage(badNumber, 4, "\"large\" n'est pas un nombre entier")},
    };
    for (const Case& c : cases) {
        QStringList messages;
        QString error;
        EXPECT_FALSE(doc.env.ReadLevel(c.path, messages, error));
        EXPECT_EQ(error, c.error);
        // The comparison is with the state after the bloc was added, so a failed read must neither
        // change nor reset the document.
        EXPECT_EQ(doc.env.Objects, before);
    }
}

// The background is Elément0, and each new object is named from that prefix and its index in
// Objects.
TEST(StagesmithDocument, NewObjectsAreNamedAfterTheBackground) {
    NewDocument doc;
    doc.Add("bnd: sol.bmp");
    doc.Add("elt: bloc.elt");
    EXPECT_EQ(doc.env.Objects[1].Name, "Elément1");
    EXPECT_EQ(doc.env.Objects[2].Name, "Elément2");
}

TEST(StagesmithDocument, CharacterPreviewsDescribeTheFirstPicture) {
    NewDocument doc;
    TPersPropFrame player;
    TPersPropFrame enemy;
    QString error;
    ASSERT_TRUE(
        doc.env.ReadCharacterPreview(doc.fixture.Path("data/prs/heros.prs"), player, error));
    // The enemy's first picture has no transparent colour: its section's values stand.
    ASSERT_TRUE(
        doc.env.ReadCharacterPreview(doc.fixture.Path("data/enm/monstre.enm"), enemy, error));
    EXPECT_FALSE(player.IsEnemy);
    // The picture path is resolved to the fixture's data/bmp folder, not left as written in the
    // character file.
    EXPECT_EQ(player.PicturePath, doc.fixture.Path("data/bmp/heros.bmp"));
    EXPECT_EQ(player.FrameWidth, 20);
    EXPECT_EQ(player.FrameHeight, 30);
    EXPECT_TRUE(player.Transparent);
    EXPECT_TRUE(enemy.IsEnemy);
    EXPECT_EQ(enemy.PicturePath, doc.fixture.Path("data/bmp/monstre.bmp"));
    EXPECT_EQ(enemy.FrameWidth, 24);
    EXPECT_EQ(enemy.FrameSep, 2);
    EXPECT_FALSE(enemy.Transparent);
}

// An added object gets the properties its kind and source give it, with width and height taken
// from the source file.
TEST(StagesmithDocument, AddedObjectsTakeTheirPropertiesFromTheirFiles) {
    NewDocument doc;
    doc.Add("elt: porte.elt");
    doc.Add("enm: monstre.enm");
    doc.Add("prs: heros.prs");
    doc.Add("bnd: sol.bmp");
    const QStringList expected = {
        "[Object1]",           "Style=Object",        "Name=Elément1",      "Source=porte.elt",
        "Prop0Name=Left",      "Prop0Value=0",        "Prop0Style=Integer", "Prop1Name=Top",
        "Prop1Value=0",        "Prop1Style=Integer",  "Prop2Name=Width",    "Prop2Value=30",
        "Prop2Style=Integer",  "Prop3Name=Height",    "Prop3Value=30",      "Prop3Style=Integer",
        "Prop4Name=DownInf",   "Prop4Value=False",    "Prop4Style=Boolean", "Prop5Name=Down",
        "Prop5Value=0",        "Prop5Style=Integer",  "Prop6Name=ZOrder",   "Prop6Value=1",
        "Prop6Style=Integer",  "Prop7Name=TeleportX", "Prop7Value=1",       "Prop7Style=String",
        "Prop8Name=TeleportY", "Prop8Value=1",        "Prop8Style=String"};
    // Skips the background's 19 lines (4 header lines plus 5 properties of 3 lines each) and
    // compares the first added object's lines.
    EXPECT_EQ(doc.env.LevelLines().mid(19, expected.size()), expected);
    const TWobObject& enemy = doc.env.Objects[2];
    EXPECT_EQ(enemy.Kind, KindCharacter);
    // Each object is placed right of the current selection: the door has Left 0 and Width 30, so
    // the enemy's Left is 0 + 30 = 30.
    EXPECT_EQ(PropertyValue(enemy, "Left"), "30");
    EXPECT_EQ(PropertyValue(enemy, "Width"), "24");
    // The default layer depends on the kind: 1 for the element, 3 for the enemy, 2 for the player,
    // 0 for the bound.
    EXPECT_EQ(PropertyValue(enemy, "ZOrder"), "3");
    EXPECT_EQ(PropertyValue(enemy, "Champ"), "0");
    const TWobObject& player = doc.env.Objects[3];
    EXPECT_EQ(PropertyValue(player, "ZOrder"), "2");
    // Champ is given to enemies only, not to the player.
    EXPECT_FALSE(TDevEnv::HasProperty(player, "Champ"));
    const TWobObject& bound = doc.env.Objects[4];
    EXPECT_EQ(bound.Kind, KindBound);
    EXPECT_EQ(PropertyValue(bound, "Width"), "50");
    EXPECT_EQ(PropertyValue(bound, "ZOrder"), "0");
    // The hero and the monster give two Characters entries; adding the monster again reuses its
    // entry, shown by the equal RefIndex.
    EXPECT_EQ(doc.env.Characters.size(), 2u);
    doc.Add("enm: monstre.enm");
    EXPECT_EQ(doc.env.Characters.size(), 2u);
    EXPECT_EQ(doc.env.Objects[5].RefIndex, enemy.RefIndex);
}

// With only the background selected, the first object goes near the view's corner: ScrollX 130
// gives Left 100 and ScrollY 275 gives Top 250.
TEST(StagesmithDocument, AddingPlacesAtTheViewCornerOrRightOfTheSelection) {
    NewDocument doc;
    doc.env.GraphicEnv.ScrollX = 130;
    doc.env.GraphicEnv.ScrollY = 275;
    doc.Add("bnd: sol.bmp");
    EXPECT_EQ(PropertyValue(doc.env.Selected(), "Left"), "100");
    EXPECT_EQ(PropertyValue(doc.env.Selected(), "Top"), "250");
    doc.Add("elt: bloc.elt");
    doc.Add("elt: bloc.elt");
    // Each next object goes right of the selected one and keeps its Top: the bound at 100 with
    // width 50 gives 150, then that bloc at 150 with width 100 gives 250.
    EXPECT_EQ(PropertyValue(doc.env.Objects[2], "Left"), "150");
    EXPECT_EQ(PropertyValue(doc.env.Objects[3], "Left"), "250");
    EXPECT_EQ(PropertyValue(doc.env.Objects[3], "Top"), "250");
    EXPECT_EQ(doc.env.SelectedIndex(), 3);
}

TEST(StagesmithDocument, AnimatedElementPreviewIsFrameZeroWithItsKeyColourCleared) {
    NewDocument doc;
    QString error;
    // Index 1 is porte.elt, the second entry in the catalogue's element group.
    ASSERT_TRUE(doc.env.LoadElementPreview(1, error)) << error.toStdString();
    const TWobElement& door = doc.env.Elements[1];
    EXPECT_TRUE(door.Loaded);
    EXPECT_TRUE(door.Animated);
    EXPECT_TRUE(door.Teleporter);
    // The preview is a single 30 by 30 frame of the animated picture, not the whole strip.
    EXPECT_EQ(door.Bitmap.size(), QSize(30, 30));
    EXPECT_EQ(door.Width, 30);
    // The key colour at the corner is made fully transparent, while the door's own pixels keep
    // their colour.
    EXPECT_EQ(qAlpha(door.Bitmap.pixel(0, 0)), 0);
    EXPECT_EQ(door.Bitmap.pixelColor(10, 5), QColor(Qt::green));
}

TEST(StagesmithDocument, ZCyclesTheLayersFromBackToFront) {
    NewDocument doc;
    doc.Add("elt: bloc.elt");
    QStringList seen;
    QString error;
    // Starting from the element's layer 1, lowering wraps to 4 and then counts down 3, 2, 1.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(doc.env.LowerZOrder(error));
        seen << PropertyValue(doc.env.Selected(), "ZOrder");
    }
    EXPECT_EQ(seen, QStringList({"4", "3", "2", "1"}));
}

TEST(StagesmithDocument, DownStaysAtZeroOrMore) {
    NewDocument doc;
    doc.Add("elt: bloc.elt");
    QString error;
    // Lowering Down from 0 leaves it at 0 and still succeeds; raising it then gives 1.
    ASSERT_TRUE(doc.env.ChangeDown(-1, error));
    EXPECT_EQ(PropertyValue(doc.env.Selected(), "Down"), "0");
    ASSERT_TRUE(doc.env.ChangeDown(+1, error));
    EXPECT_EQ(PropertyValue(doc.env.Selected(), "Down"), "1");
}

TEST(StagesmithDocument, ClickPicksTheObjectDrawnOnTop) {
    NewDocument doc;
    doc.Add("elt: bloc.elt"); // 0..100 x 0..40, layer 1
    doc.env.Select(0);
    // Selecting the background first sends the bound to the view corner, not right of the bloc.
    doc.Add("bnd: sol.bmp"); // 0..50 x 0..50, layer 0
    doc.env.GraphicEnv.ScrollX = 0;
    struct Case {
        int x, y, object;
    };
    // Where both cover the point (20,20) the bound at index 2 wins; (60,20) is covered by the bloc
    // alone, (20,45) lies below the bloc's 40 rows, and the other points give the background,
    // index 0.
    for (const Case c :
         {Case{20, 20, 2}, Case{60, 20, 1}, Case{20, 45, 2}, Case{0, 20, 0}, Case{300, 20, 0}}) {
        EXPECT_EQ(doc.env.ObjectAt(c.x, c.y), c.object) << c.x << "," << c.y;
    }
    doc.env.GraphicEnv.ScrollX = 50;
    // Points are taken in view coordinates: with ScrollX 50, x 20 is level x 70, past the bound's
    // width of 50 but inside the bloc.
    EXPECT_EQ(doc.env.ObjectAt(20, 20), 1);
}

TEST(StagesmithDocument, ShiftRightMovesTheSelectedAndEverythingBeyond) {
    NewDocument doc;
    for (const char* left : {"250", "300", "400"}) {
        // Reselecting the background each time sends every bound to the view corner before its
        // Left is overwritten.
        doc.env.Select(0);
        doc.Add("bnd: sol.bmp");
        TDevEnv::SetProperty(doc.env.Selected(), "Left", left, TypeInteger);
    }
    doc.env.Select(2);
    QString error;
    // The selection at 300 and the bound at 400 move by 50; the one at 250, left of the selection,
    // stays put.
    ASSERT_TRUE(doc.env.ShiftRight(error));
    EXPECT_EQ(PropertyValue(doc.env.Objects[1], "Left"), "250");
    EXPECT_EQ(PropertyValue(doc.env.Objects[2], "Left"), "350");
    EXPECT_EQ(PropertyValue(doc.env.Objects[3], "Left"), "450");
    EXPECT_EQ(doc.env.SelectedIndex(), 2);
}

TEST(StagesmithDocument, DeleteAndCopy) {
    NewDocument doc;
    doc.Add("elt: bloc.elt");
    doc.Add("bnd: sol.bmp");
    QString error;
    ASSERT_TRUE(doc.env.CopySelected(error));
    const TWobObject& copy = doc.env.Selected();
    EXPECT_EQ(copy.Name, "Elément3");
    EXPECT_EQ(copy.Source, "sol.bmp");
    // The bloc went to the view corner with Left 0 and width 100, so sol sits at 100; its copy
    // goes to its right, 100 + 50 = 150.
    EXPECT_EQ(PropertyValue(copy, "Left"), "150");
    EXPECT_EQ(copy.Properties.size(), doc.env.Objects[2].Properties.size());

    doc.env.Select(1);
    ASSERT_TRUE(doc.env.DeleteSelected(error));
    ASSERT_EQ(doc.env.Objects.size(), 3u);
    EXPECT_EQ(doc.env.Objects[1].Source, "sol.bmp");
    // Deleting renumbers what follows: the former third object now has IndexInList 2, and the
    // selection falls back to the background.
    EXPECT_EQ(doc.env.Objects[2].IndexInList, 2);
    EXPECT_EQ(doc.env.SelectedIndex(), 0);
    // The background cannot be deleted; the refusal leaves three objects.
    EXPECT_FALSE(doc.env.DeleteSelected(error));
    EXPECT_EQ(error, "Vous ne pouvez pas supprimer cet objet.");
    EXPECT_EQ(doc.env.Objects.size(), 3u);
}

TEST(StagesmithDocument, CommandsOnAValueThatIsNotANumberChangeNothing) {
    NewDocument doc;
    doc.Add("elt: bloc.elt");
    // Left becomes a value that is not a number, which each command below must read to place or
    // move the object.
    TDevEnv::SetProperty(doc.env.Selected(), "Left", "dix", TypeInteger);
    const std::vector<TWobObject> before = doc.env.Objects;
    QString error;
    EXPECT_FALSE(doc.env.MoveSelected(50, 0, error));
    // The message gives the property a label other than its key Left.
    EXPECT_EQ(error,
              "La propriété « Gauche » de l'objet « Elément1 » n'est pas un nombre : « dix ».");
    EXPECT_FALSE(doc.env.ShiftRight(error));
    EXPECT_FALSE(doc.env.CopySelected(error));
    // Adding fails too, because the new object would be placed from the selected object's Left.
    EXPECT_FALSE(doc.env.AddFromCatalogue("bnd: sol.bmp", error));
    EXPECT_EQ(doc.env.Objects, before);
}

TEST(StagesmithDocument, PastedLinesThatCannotBePlacedAreRefusedWithAMessage) {
    const QStringList background = {"[Object0]", "Style=Object", "Name=Elément0",
                                    "Source=BackGround"};
    // Pasted text must read as a level: the background lines come first and the object follows.
    const auto object = [](const QString& style, const QString& source, const QString& left) {
        return QStringList({"[Object1]", "Style=" + style, "Name=Copie", "Source=" + source,
                            "Prop0Name=Left", "Prop0Value=" + left, "Prop0Style=Integer",
                            "Prop1Name=Top", "Prop1Value=0", "Prop1Style=Integer"});
    };
    struct Case {
        const char* name;
        QStringList lines;
        QString error; // empty: pasted
    };
    const Case cases[] = {
        {"an element", background + object("Object", "bloc.elt", "10"), ""},
        {"an enemy", background + object("Perso", "monstre.enm", "10"), ""},
        {"an element this level lacks", background + object("Object", "absent.elt", "10"),
         "L'élément « absent.elt » n'est pas dans le catalogue."},
        {"a place that is not a number", background + object("Object", "bloc.elt", "loin"),
         "Texte collé, ligne 10 : \"loin\" n'est pas un nombre entier"},
        {"no object at all", {}, "Le fichier «  » ne contient aucun objet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument doc;
        // State() is taken so that a refused paste can be compared with the objects as they were.
        const TDocumentState before = doc.env.State();
        QString error;
        const bool pasted = doc.env.Paste(c.lines, QPoint(100, 50), error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(pasted, c.error.isEmpty());
        if (pasted) {
            // Only the object is added; the pasted background does not replace the document's own,
            // so there are two objects.
            ASSERT_EQ(doc.env.Objects.size(), 2u);
            // The object is moved to the paste point (100,50), whatever Left and Top the text
            // gave, and renamed from its new index.
            EXPECT_EQ(PropertyValue(doc.env.Objects[1], "Left"), "100");
            EXPECT_EQ(PropertyValue(doc.env.Objects[1], "Top"), "50");
            EXPECT_EQ(doc.env.Objects[1].Name, "Elément1");
            EXPECT_GE(doc.env.Objects[1].RefIndex, 0);
            // The pasted object becomes the only selection.
            EXPECT_EQ(doc.env.Selection(), std::vector<int>({1}));
        } else {
            EXPECT_EQ(doc.env.Objects, before.Objects);
        }
    }
}
