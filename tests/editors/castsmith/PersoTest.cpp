/*
 * Tests the castsmith character model from three sides: building a TPerso with ChooseType,
 * NewSprite and NewMouvement; saving it with CharacterLines and reading it back through
 * ReadCharacter and PersoOfRecord; and the editing rules for boxes, movement deletion, full
 * consistency, save checks and integer parsing. The helpers in the anonymous namespace turn test
 * text into Windows-1252 byte lines, the same input ReadCharacter gets from the demo files read
 * with ReadTextLines. Round trips compare saved lines exactly, so key order and spelling are part
 * of what is checked.
 */
#include "editors/castsmith/Perso.h"
#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace castsmith;

namespace {

// A player with two movements and three sprites: "marche" is shown by two sprites (the first
// wins), "saut" by none, and "inutile.bmp" by no movement.
TPerso SmallPlayer() {
    TPerso perso;
    ChooseType(perso, kJoueur);
    perso.Sons[kSoundJump] = QStringLiteral("saut.wav");
    // A player's save has no line for this sound, so SavesAPlayerInTheGamesOrder also checks that
    // it is left out.
    perso.Sons[kSoundKillsPlayer] = QStringLiteral("jamais.wav");
    perso.Mouvements = {NewMouvement(QStringLiteral("marche")),
                        NewMouvement(QStringLiteral("saut"))};
    perso.Sprites = {NewSprite(QStringLiteral("/x/bmp/a.bmp")),
                     NewSprite(QStringLiteral("C:\\jeu\\bmp\\b.bmp")),
                     NewSprite(QStringLiteral("inutile.bmp"))};
    // UsedBy holds movement indices. Sprites 0 and 1 both claim movement 0, and the save writes
    // only the first, so "marche" gets Sprite=a.bmp.
    perso.Sprites[0].UsedBy = {0};
    perso.Sprites[1].UsedBy = {0};
    perso.Sprites[1].Transparent = false;
    // The corners are given as (30,40) then (5,6), and the save shows them ordered as TopLeft 5,6
    // and BottomRight 30,40. This works only because ChooseType left the player Consistant, which
    // TakePickedBox requires (see PickedBoxRules).
    EXPECT_TRUE(TakePickedBox(perso, perso.Sprites[0], 30, 40, 5, 6));
    return perso;
}

// Splits on '\n' alone, so a text ending in a newline would give a final empty line; none of the
// test texts do.
QStringList Split(const char* text) {
    return QString::fromUtf8(text).split('\n');
}

// Encodes each line to Windows-1252 bytes, the form ReadCharacter takes.
std::vector<std::string> Lines(const QStringList& lines) {
    std::vector<std::string> bytes;
    for (const QString& line : lines) {
        bytes.push_back(editors::ToWindows1252(line));
    }
    return bytes;
}

// "c" is the file name passed to ReadCharacter. The kind, not the TypePerso line, decides the type
// that is read.
TPerso Read(const QStringList& lines, TCharacterKind kind = TCharacterKind::Player) {
    return PersoOfRecord(ReadCharacter(Lines(lines), "c", kind));
}

} // namespace

TEST(Perso, TypeDefaults) {
    TPerso player;
    ChooseType(player, kJoueur);
    EXPECT_EQ(player.Life, 3);
    EXPECT_EQ(player.MaxLife, 15);

    // VertMovement and CanFly are set before ChooseType to show that choosing the enemy type
    // resets them to 0 and false.
    TPerso enemy;
    enemy.VertMovement = 7;
    enemy.CanFly = true;
    ChooseType(enemy, kEnnemi);
    EXPECT_EQ(enemy.StartLife, 10);
    EXPECT_TRUE(enemy.Arme.isEmpty()); // unarmed, not a munition file that does not exist
    EXPECT_EQ(enemy.HorMovement, 150);
    EXPECT_EQ(enemy.VertMovement, 0);
    EXPECT_FALSE(enemy.CanFly);
    EXPECT_TRUE(enemy.Consistant);
    EXPECT_EQ(enemy.Damage, 0);
}

TEST(Perso, NewSpriteAndMovementDefaults) {
    // The name is the last path component, and the full path is kept as FilePath.
    const TSprite sprite = NewSprite(QStringLiteral("/home/a/data/bmp/chat.bmp"));
    EXPECT_EQ(sprite.Name, QStringLiteral("chat.bmp"));
    EXPECT_EQ(sprite.FilePath, QStringLiteral("/home/a/data/bmp/chat.bmp"));
    // NewSprite's defaults in order: 15 frames of 70 x 100 with no gap, transparent colour taken
    // at (1,1), 15 FPS, and a shoot start and picture width of 0.
    EXPECT_EQ(std::vector<int>({sprite.FramesCount, sprite.FrameWidth, sprite.FrameHeight,
                                sprite.FrameSep, sprite.TransColorX, sprite.TransColorY, sprite.FPS,
                                sprite.ShootStartX, sprite.PictureWidth}),
              std::vector<int>({15, 70, 100, 0, 1, 1, 15, 0, 0}));
    EXPECT_TRUE(sprite.Transparent);
    EXPECT_TRUE(sprite.UsedBy.empty());

    TMouvement mouvement = NewMouvement(QStringLiteral("saut avant"));
    EXPECT_EQ(mouvement.Speed, 1);
    EXPECT_EQ(mouvement.Direction, -1);
    EXPECT_EQ(mouvement.Period, 0);
    // Turning Alternative on moves Period from 0 to 100.
    SetAlternative(mouvement, true);
    EXPECT_EQ(mouvement.Period, 100);
}

namespace {

// The lines of a sprite section of SmallPlayer: a sprite with a box carries its own.
QString SmallPlayerSprite(const char* name, const char* path, const char* transparency,
                          bool box = false) {
    // Box lines fall between FilePath and PictureWidth only when requested. The transparency text
    // is appended last and must end with its own newline, except for the last sprite before a
    // movement section.
    return QStringLiteral("[S%1]\n"
                          "FilePath=%2\n")
               .arg(QString::fromUtf8(name), QString::fromUtf8(path)) +
           (box ? QStringLiteral("TopLeftX=5\n"
                                 "TopLeftY=6\n"
                                 "BottomRightX=30\n"
                                 "BottomRightY=40\n")
                : QString()) +
           QStringLiteral("PictureWidth=0\n"
                          "PictureHeight=0\n"
                          "FramesCount=15\n"
                          "FrameWidth=70\n"
                          "FrameHeight=100\n"
                          "FrameSep=0\n"
                          "FPS=15\n"
                          "ShootStartX=0\n"
                          "ShootStartY=0\n") +
           QString::fromUtf8(transparency);
}

} // namespace

// Expected layout: the player header, then sprites in vector order, then movements. "saut" gets no
// Sprite line because no sprite uses it, and inutile.bmp is still saved. Only a.bmp carries a box.
// b.bmp's section is named "b.bmp" although its path uses backslashes. The joined text has no
// trailing newline.
TEST(Perso, SavesAPlayerInTheGamesOrder) {
    const char* transparent = "Transparent=True\nTransColorX=1\nTransColorY=1\n";
    const QString expected =
        QStringLiteral("TypePerso=Joueur\n"
                       "Consistant=True\n"
                       "Life=3\n"
                       "MaxLife=15\n"
                       "CanFly=False\n"
                       "SoundOnJump=saut.wav\n"
                       "SoundOnLifeLose=\n"
                       "SoundOnDeath=\n") +
        SmallPlayerSprite("a.bmp", "/x/bmp/a.bmp", transparent, true) +
        SmallPlayerSprite("b.bmp", "C:\\jeu\\bmp\\b.bmp",
                          "Transparent=False\nTransColorX=1\nTransColorY=1\n") +
        SmallPlayerSprite("inutile.bmp", "inutile.bmp", transparent) +
        QStringLiteral("[Mmarche]\n"
                       "Sprite=a.bmp\n"
                       "Increase=0\n"
                       "Speed=1\n"
                       "Jump=0\n"
                       "Direction=-1\n"
                       "Down=False\n"
                       "Alternative=False\n"
                       "MArme=\n"
                       "MMinLife=0\n"
                       "MMaxLife=0\n"
                       "Derapage=False\n"
                       "[Msaut]\n"
                       "Increase=0\n"
                       "Speed=1\n"
                       "Jump=0\n"
                       "Direction=-1\n"
                       "Down=False\n"
                       "Alternative=False\n"
                       "MArme=\n"
                       "MMinLife=0\n"
                       "MMaxLife=0\n"
                       "Derapage=False");
    EXPECT_EQ(CharacterLines(SmallPlayer()).join(QLatin1Char('\n')).toStdString(),
              expected.toStdString());
}

// With no ChooseType the save is an enemy: 12 header lines, then the first movement section at
// index 12.
TEST(Perso, WithNoTypeSavesAnEnemyAndAnEnemysMovementsCarryItsWeapon) {
    TPerso untyped;
    untyped.Mouvements = {NewMouvement(QStringLiteral("m"))};
    untyped.Mouvements[0].MArme = QStringLiteral("gardee.mnt");
    const QStringList lines = CharacterLines(untyped);
    EXPECT_EQ(lines.mid(0, 13), Split("TypePerso=Ennemi\n"
                                      "StartLife=0\n"
                                      "Arme=\n"
                                      "Damage=0\n"
                                      "HorMovement=0\n"
                                      "CanFly=False\n"
                                      "SoundOnLifeLose=\n"
                                      "SoundOnDeath=\n"
                                      "SoundOnPlayerLifeLose=\n"
                                      "SoundOnPlayerDeath=\n"
                                      "VertMovement=0\n"
                                      "Consistant=False\n"
                                      "[Mm]"));
    // A movement's saved MArme is the character's Arme, not the movement's own, so "gardee.mnt" is
    // dropped here and "autre.mnt" below.
    EXPECT_TRUE(lines.contains(QStringLiteral("MArme="))); // the enemy's weapon: none

    TPerso enemy;
    ChooseType(enemy, kEnnemi);
    enemy.Arme = QStringLiteral("epine.mnt");
    enemy.Mouvements = {NewMouvement(QStringLiteral("m"))};
    enemy.Mouvements[0].MArme = QStringLiteral("autre.mnt");
    enemy.Sprites = {NewSprite(QStringLiteral("s.bmp"))};
    enemy.Consistant = false;
    const QStringList enemyLines = CharacterLines(enemy);
    EXPECT_TRUE(enemyLines.contains(QStringLiteral("MArme=epine.mnt")));
    // No sprite of this enemy had a box picked, so no box lines are written at all.
    EXPECT_FALSE(enemyLines.filter(QStringLiteral("TopLeftX")).size()); // no box picked
}

// Reading recovers UsedBy only from the saved Sprite= lines. Sprite 1 was saved under no movement,
// so it comes back unused, and with a zero box.
TEST(Perso, ReadsBackWhatItSaves) {
    const QStringList lines = CharacterLines(SmallPlayer());
    const TPerso read = Read(lines);
    EXPECT_EQ(CharacterLines(read), lines);
    EXPECT_EQ(read.Sprites[0].UsedBy, std::vector<int>{0});
    EXPECT_TRUE(read.Sprites[1].UsedBy.empty());
    EXPECT_EQ(std::vector<int>({read.Sprites[0].TopLeftX, read.Sprites[0].BottomRightY,
                                read.Sprites[1].TopLeftX}),
              std::vector<int>({5, 40, 0}));
    EXPECT_EQ(read.Sons[kSoundJump], QStringLiteral("saut.wav"));
}

// Every file in data/prs and data/enm must be accepted by EditorKeepsRecord and saved back line
// for line. The kind comes from the file name. The counter makes an empty data folder fail instead
// of passing vacuously.
TEST(Perso, DemoCharactersComeBackLineForLine) {
    const QDir data(editors::DataDir());
    int checked = 0;
    for (const QString& folder : {QStringLiteral("prs"), QStringLiteral("enm")}) {
        const QDir dir(data.filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QStringList lines;
            QString error;
            ASSERT_TRUE(editors::ReadTextLines(dir.filePath(name), lines, error));
            const TCharacterRecord record = ReadCharacter(Lines(lines), name.toStdString(),
                                                          CharacterKindOfName(name.toStdString()));
            EXPECT_TRUE(EditorKeepsRecord(record));
            EXPECT_EQ(CharacterLines(PersoOfRecord(record)), lines) << name.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no demo character in " << data.path().toStdString();
}

// The editor shows what the game reads: the type is the file's kind, each sprite keeps its own
// box, booleans are exactly "True".
TEST(Perso, ShowsWhatTheGameReads) {
    struct Case {
        const char* name;
        const char* text;
        TCharacterKind kind;
        std::function<void(const TPerso&)> check;
    };
    // Cases in order: the file says Joueur but the Enemy kind wins; "A.bmp" matches only the
    // movement that names "A.bmp" (index 1); only "True" is true, and each sprite keeps the
    // TopLeftY of its own section; keys that appear before any section are dropped.
    const Case cases[] = {
        {"the kind gives the type", "TypePerso=Joueur\nStartLife=4", TCharacterKind::Enemy,
         [](const TPerso& p) {
             EXPECT_EQ(p.TypePerso, kEnnemi);
             EXPECT_EQ(p.StartLife, 4);
         }},
        {"sprite names compare exactly", "[SA.bmp]\n[Mm]\nSprite=a.bmp\n[Mn]\nSprite=A.bmp",
         TCharacterKind::Player,
         [](const TPerso& p) { EXPECT_EQ(p.Sprites[0].UsedBy, std::vector<int>{1}); }},
        {"each sprite its box; booleans are exactly True",
         "[Sa]\nTopLeftY=40\nTransparent=true\n[Sb]\nTopLeftY=14\nTransparent=True\n"
         "CanFly=TRUE",
         TCharacterKind::Enemy,
         [](const TPerso& p) {
             EXPECT_EQ(p.Sprites[0].TopLeftY, 40);
             EXPECT_EQ(p.Sprites[1].TopLeftY, 14);
             EXPECT_FALSE(p.Sprites[0].Transparent);
             EXPECT_TRUE(p.Sprites[1].Transparent);
             EXPECT_FALSE(p.CanFly);
         }},
        {"keys before their section are ignored", "FPS=5\nSpeed=3\nSprite=a\n[Sa]\n[Mm]",
         TCharacterKind::Player,
         [](const TPerso& p) {
             // Read sprites and movements start from zero, not from the NewSprite/NewMouvement
             // defaults of 15 and 1.
             EXPECT_EQ(p.Sprites[0].FPS, 0);
             EXPECT_EQ(p.Mouvements[0].Speed, 0);
             EXPECT_TRUE(p.Sprites[0].UsedBy.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Read(Split(c.text), c.kind));
    }
}

// What the editor cannot show as the game reads it, it does not take: a movement naming two
// sprites or an unknown one would be saved as another character.
TEST(Perso, KeepsOnlyWhatItCanWriteBack) {
    // Two movements sharing one sprite can be written back. A movement naming two sprites, or one
    // that does not exist, cannot.
    const std::pair<const char*, bool> cases[] = {
        {"[Sa]\n[Sb]\n[Mm]\nSprite=a\n[Mn]\nSprite=a", true},
        {"[Sa]\n[Sb]\n[Mm]\nSprite=a\nSprite=b", false},
        {"[Sa]\n[Mm]\nSprite=inconnu", false},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EditorKeepsRecord(ReadCharacter(Lines(Split(text)), "c", TCharacterKind::Player)),
                  kept);
    }
}

TEST(Perso, ASaveTheGameWouldRefuseNamesTheFieldAndItsRange) {
    TPerso perso = SmallPlayer();
    EXPECT_TRUE(SaveProblem(perso).isEmpty());
    // 5000 is outside FPS's 0..1000, and the message names the value, the key and the section,
    // which is the sprite's Name.
    perso.Sprites[1].FPS = 5000;
    EXPECT_EQ(SaveProblem(perso),
              QStringLiteral("La valeur « 5000 » de FPS (section [Sb.bmp]) doit être un nombre "
                             "entier de 0 à 1000 : le personnage n'est pas enregistré."));
    perso.Sprites[1].FPS = 10;
    // Two sprites named alike with different users are refused, because by name both movements
    // would resolve to the first.
    perso.Sprites[1].Name = perso.Sprites[0].Name;
    perso.Sprites[1].UsedBy = {1};
    EXPECT_FALSE(SaveProblem(perso).isEmpty()); // the game would show the first of the two
}

TEST(Perso, ParsesIntegers) {
    // Only an optional '-' followed by digits within int range parses. A sign alone, '+', spaces,
    // trailing letters, the empty string and anything past INT_MAX fail, while INT_MIN is
    // accepted.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-12", -12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", {}},
        {"", {}},
        {"-", {}},
        {"+3", {}},
        {" 3", {}},
        {"3a", {}},
        {"99999999999", {}}};
    for (const auto& [text, expected] : cases) {
        int value = 0;
        const bool ok = ParseInteger(QString::fromLatin1(text), value);
        EXPECT_EQ(ok, expected.has_value()) << text;
        // The value is compared only when parsing succeeded, because a failed parse promises
        // nothing about it.
        if (ok && expected) {
            EXPECT_EQ(value, *expected) << text;
        }
    }
}

// Deleting movement 1 drops index 1 from every UsedBy and shifts higher indices down while keeping
// their order: {0,1} becomes {0} and {3,2} becomes {2,1}.
TEST(Perso, DeletingAMovementKeepsEveryOtherMovementsSprite) {
    TPerso perso;
    perso.Mouvements = {NewMouvement("a"), NewMouvement("b"), NewMouvement("c"), NewMouvement("d")};
    perso.Sprites = {NewSprite("s1"), NewSprite("s2")};
    perso.Sprites[0].UsedBy = {0, 1};
    perso.Sprites[1].UsedBy = {3, 2};
    DeleteMouvement(perso, 1);
    EXPECT_EQ(perso.Sprites[0].UsedBy, std::vector<int>{0});
    EXPECT_EQ(perso.Sprites[1].UsedBy, std::vector<int>({2, 1}));
    EXPECT_EQ(SpriteOfMouvement(perso, 1), 1); // "c"
    EXPECT_EQ(SpriteOfMouvement(perso, 2), 1); // "d"
    // An index past the end is ignored, so the three remaining movements stay.
    DeleteMouvement(perso, 7);
    EXPECT_EQ(perso.Mouvements.size(), 3u);
}

// Turning full consistency on sets every sprite's box from its frame: sprite 0 with gap 2 and a 52
// x 68 frame gets {2,2,52,68}, and sprite 1 with NewSprite defaults gets {0,0,70,100}.
TEST(Perso, FullConsistencyGivesEverySpriteItsWholeFrame) {
    TPerso perso;
    perso.Sprites = {NewSprite("a.bmp"), NewSprite("b.bmp")};
    perso.Sprites[0].FrameSep = 2;
    perso.Sprites[0].FrameWidth = 52;
    perso.Sprites[0].FrameHeight = 68;
    SetFullyConsistant(perso, true);
    EXPECT_TRUE(perso.FullyConsistant);
    const auto box = [](const TSprite& s) {
        return std::vector<int>({s.TopLeftX, s.TopLeftY, s.BottomRightX, s.BottomRightY});
    };
    EXPECT_EQ(box(perso.Sprites[0]), std::vector<int>({2, 2, 52, 68}));
    EXPECT_EQ(box(perso.Sprites[1]), std::vector<int>({0, 0, 70, 100}));
}

TEST(Perso, PickedBoxRules) {
    struct Case {
        bool consistant;
        int x1, y1, x2, y2;
        bool taken;
        std::vector<int> box;
    };
    // Cases: reversed corners are reordered; a one-pixel box is taken; a 0 in x1 or in y2 is
    // refused; a character that is not Consistant refuses every box. A refused box leaves the
    // 7,7,8,8 set below.
    const Case cases[] = {
        {true, 40, 50, 10, 20, true, {10, 20, 40, 50}}, {true, 1, 1, 1, 1, true, {1, 1, 1, 1}},
        {true, 0, 5, 10, 20, false, {7, 7, 8, 8}},      {true, 5, 5, 10, 0, false, {7, 7, 8, 8}},
        {false, 5, 5, 10, 20, false, {7, 7, 8, 8}},
    };
    for (const Case& c : cases) {
        TPerso perso;
        perso.Consistant = c.consistant;
        perso.Sprites = {NewSprite("a.bmp"), NewSprite("b.bmp")};
        for (TSprite& sprite : perso.Sprites) {
            sprite.TopLeftX = sprite.TopLeftY = 7;
            sprite.BottomRightX = sprite.BottomRightY = 8;
        }
        TSprite& picked = perso.Sprites[1];
        EXPECT_EQ(TakePickedBox(perso, picked, c.x1, c.y1, c.x2, c.y2), c.taken);
        EXPECT_EQ(std::vector<int>(
                      {picked.TopLeftX, picked.TopLeftY, picked.BottomRightX, picked.BottomRightY}),
                  c.box);
        // Only the sprite passed in is changed.
        EXPECT_EQ(perso.Sprites[0].BottomRightX, 8); // the other sprite keeps its box
    }
}
