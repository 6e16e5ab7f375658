#include "editors/castsmith/Perso.h"
#include "editors/common/EditorFiles.h"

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
    perso.Sons[kSoundPlayerDeath] = QStringLiteral("jamais.wav");
    perso.Mouvements = {NewMouvement(QStringLiteral("marche")),
                        NewMouvement(QStringLiteral("saut"))};
    perso.Sprites = {NewSprite(QStringLiteral("/x/bmp/a.bmp")),
                     NewSprite(QStringLiteral("C:\\jeu\\bmp\\b.bmp")),
                     NewSprite(QStringLiteral("inutile.bmp"))};
    perso.Sprites[0].UsedBy = {0};
    perso.Sprites[1].UsedBy = {0};
    perso.Sprites[1].Transparent = false;
    EXPECT_TRUE(TakePickedBox(perso, 30, 40, 5, 6));
    return perso;
}

QStringList Split(const char* text) {
    return QString::fromUtf8(text).split('\n');
}

} // namespace

TEST(Perso, TypeDefaults) {
    TPerso player;
    player.BoxSet = true;
    ChooseType(player, kJoueur);
    EXPECT_EQ(player.Life, 3);
    EXPECT_EQ(player.MaxLife, 15);
    EXPECT_FALSE(player.BoxSet);

    TPerso enemy;
    enemy.BoxSet = true;
    enemy.VertMovement = 7;
    enemy.CanFly = true;
    ChooseType(enemy, kEnnemi);
    EXPECT_EQ(enemy.StartLife, 10);
    EXPECT_EQ(enemy.Arme, QStringLiteral("rien"));
    EXPECT_EQ(enemy.HorMovement, 150);
    EXPECT_EQ(enemy.VertMovement, 0);
    EXPECT_FALSE(enemy.CanFly);
    EXPECT_TRUE(enemy.Consistant);
    EXPECT_EQ(enemy.Damage, 0);
    EXPECT_FALSE(enemy.BoxSet);
}

TEST(Perso, NewSpriteAndMovementDefaults) {
    const TSprite sprite = NewSprite(QStringLiteral("/home/a/data/bmp/chat.bmp"));
    EXPECT_EQ(sprite.Name, QStringLiteral("chat.bmp"));
    EXPECT_EQ(sprite.FilePath, QStringLiteral("/home/a/data/bmp/chat.bmp"));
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
    SetAlternative(mouvement, true);
    EXPECT_EQ(mouvement.Period, 100);
}

namespace {

// The lines of a sprite section of SmallPlayer: every sprite carries the character's box.
QString SmallPlayerSprite(const char* name, const char* path, const char* transparency) {
    return QStringLiteral("[S%1]\n"
                          "FilePath=%2\n"
                          "TopLeftX=5\n"
                          "TopLeftY=6\n"
                          "BottomRightX=30\n"
                          "BottomRightY=40\n"
                          "PictureWidth=0\n"
                          "PictureHeight=0\n"
                          "FramesCount=15\n"
                          "FrameWidth=70\n"
                          "FrameHeight=100\n"
                          "FrameSep=0\n"
                          "FPS=15\n"
                          "ShootStartX=0\n"
                          "ShootStartY=0\n")
               .arg(QString::fromUtf8(name), QString::fromUtf8(path)) +
           QString::fromUtf8(transparency);
}

} // namespace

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
        SmallPlayerSprite("a.bmp", "/x/bmp/a.bmp", transparent) +
        SmallPlayerSprite("b.bmp", "C:\\jeu\\bmp\\b.bmp", "Transparent=False\n") +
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
    TPerso perso = SmallPlayer();
    EXPECT_EQ(CharacterLines(perso), expected.split('\n'));
}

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
    EXPECT_TRUE(lines.contains(QStringLiteral("MArme=gardee.mnt")));

    TPerso enemy;
    ChooseType(enemy, kEnnemi);
    enemy.Mouvements = {NewMouvement(QStringLiteral("m"))};
    enemy.Mouvements[0].Direction = 5;
    enemy.Mouvements[0].MArme = QStringLiteral("autre.mnt");
    enemy.Sprites = {NewSprite(QStringLiteral("s.bmp"))};
    enemy.Consistant = false;
    const QStringList enemyLines = CharacterLines(enemy);
    EXPECT_TRUE(enemyLines.contains(QStringLiteral("Arme=rien")));
    EXPECT_TRUE(enemyLines.contains(QStringLiteral("MArme=rien")));
    EXPECT_FALSE(enemyLines.filter(QStringLiteral("TopLeftX")).size());
    EXPECT_FALSE(enemyLines.filter(QStringLiteral("Direction=")).size());
}

TEST(Perso, ReadsBackWhatItSaves) {
    TPerso saved = SmallPlayer();
    const QStringList lines = CharacterLines(saved);
    int lineNumber = 0;
    TPerso read = ReadCharacter(lines, lineNumber);
    EXPECT_EQ(lineNumber, lines.size());
    EXPECT_EQ(CharacterLines(read), lines);
    EXPECT_TRUE(read.BoxSet);
    EXPECT_EQ(read.Sprites[0].UsedBy, std::vector<int>{0});
    EXPECT_TRUE(read.Sprites[0].Used);
    EXPECT_TRUE(read.Sprites[1].UsedBy.empty());
    EXPECT_EQ(read.Sons[kSoundJump], QStringLiteral("saut.wav"));
}

TEST(Perso, DemoCharactersComeBackLineForLine) {
    const QDir data(editors::DataDir());
    int checked = 0;
    for (const QString& folder : {QStringLiteral("prs"), QStringLiteral("enm")}) {
        const QDir dir(data.filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QStringList lines;
            QString error;
            ASSERT_TRUE(editors::ReadTextLines(dir.filePath(name), lines, error));
            int lineNumber = 0;
            TPerso perso = ReadCharacter(lines, lineNumber);
            EXPECT_EQ(CharacterLines(perso), lines) << name.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no demo character in " << data.path().toStdString();
}

TEST(Perso, ReaderLineRules) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const TPerso&)> check;
    };
    const Case cases[] = {
        {"keys match from the start of the line", "MaxLife=9\nLife=4\nSoundOnPlayerLifeLose=t.wav",
         [](const TPerso& p) {
             EXPECT_EQ(p.MaxLife, 9);
             EXPECT_EQ(p.Life, 4);
             EXPECT_TRUE(p.Sons[kSoundLifeLose].isEmpty());
             EXPECT_EQ(p.Sons[kSoundPlayerLifeLose], QStringLiteral("t.wav"));
         }},
        {"an empty value is absent; an unknown type is not taken",
         "Life=4\nLife=\nTypePerso=joueur\nArme=",
         [](const TPerso& p) {
             EXPECT_EQ(p.Life, 4);
             EXPECT_TRUE(p.TypePerso.isEmpty());
             EXPECT_TRUE(p.Arme.isEmpty());
         }},
        {"sprite names compare exactly", "[SA.bmp]\n[Mm]\nSprite=a.bmp\n[Mn]\nSprite=A.bmp",
         [](const TPerso& p) { EXPECT_EQ(p.Sprites[0].UsedBy, std::vector<int>{1}); }},
        {"the last box read wins; booleans are exactly True",
         "[Sa]\nTopLeftX=1\nTransparent=true\n[Sb]\nTopLeftX=2\nTransparent=True\nCanFly=TRUE",
         [](const TPerso& p) {
             EXPECT_EQ(p.TopLeftX, 2);
             EXPECT_TRUE(p.BoxSet);
             EXPECT_FALSE(p.Sprites[0].Transparent);
             EXPECT_TRUE(p.Sprites[1].Transparent);
             EXPECT_FALSE(p.CanFly);
         }},
        {"keys before their section are ignored", "FPS=5\nSpeed=3\nSprite=a\n[Sa]\n[Mm]",
         [](const TPerso& p) {
             EXPECT_EQ(p.Sprites[0].FPS, 0);
             EXPECT_EQ(p.Mouvements[0].Speed, 0);
             EXPECT_TRUE(p.Sprites[0].UsedBy.empty());
         }},
        {"the movement named as in the standard list", "[Mmarche gauche droite]\nDirection=1",
         [](const TPerso& p) {
             ASSERT_EQ(p.Mouvements.size(), 1u);
             EXPECT_EQ(p.Mouvements[0].Name, QStringLiteral("marche gauche droite"));
             EXPECT_EQ(p.Mouvements[0].Direction, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int lineNumber = 0;
        c.check(ReadCharacter(QString::fromUtf8(c.text).split('\n'), lineNumber));
    }
}

TEST(Perso, ANumberThatIsNoneStopsTheReadingAtItsLine) {
    int lineNumber = 0;
    try {
        ReadCharacter(Split("TypePerso=Joueur\n[Sa.bmp]\nFPS=douze\nFrameWidth=3"), lineNumber);
        FAIL() << "no error";
    } catch (const CharacterLineError& error) {
        EXPECT_EQ(lineNumber, 3);
        EXPECT_NE(std::string(error.what()).find("douze"), std::string::npos);
    }
}

TEST(Perso, ParsesIntegers) {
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
        if (ok && expected) {
            EXPECT_EQ(value, *expected) << text;
        }
    }
}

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
    DeleteMouvement(perso, 7);
    EXPECT_EQ(perso.Mouvements.size(), 3u);
}

TEST(Perso, FullConsistencyTakesTheFirstSpritesFrame) {
    TPerso perso;
    SetFullyConsistant(perso, true);
    EXPECT_TRUE(perso.FullyConsistant);
    EXPECT_FALSE(perso.BoxSet);

    perso.Sprites = {NewSprite("a.bmp"), NewSprite("b.bmp")};
    perso.Sprites[0].FrameSep = 2;
    perso.Sprites[0].FrameWidth = 52;
    perso.Sprites[0].FrameHeight = 68;
    SetFullyConsistant(perso, true);
    EXPECT_TRUE(perso.BoxSet);
    EXPECT_EQ(
        std::vector<int>({perso.TopLeftX, perso.TopLeftY, perso.BottomRightX, perso.BottomRightY}),
        std::vector<int>({2, 2, 52, 68}));
}

TEST(Perso, PickedBoxRules) {
    struct Case {
        bool consistant;
        int x1, y1, x2, y2;
        bool taken;
        std::vector<int> box;
    };
    const Case cases[] = {
        {true, 40, 50, 10, 20, true, {10, 20, 40, 50}}, {true, 1, 1, 1, 1, true, {1, 1, 1, 1}},
        {true, 0, 5, 10, 20, false, {7, 7, 8, 8}},      {true, 5, 5, 10, 0, false, {7, 7, 8, 8}},
        {false, 5, 5, 10, 20, false, {7, 7, 8, 8}},
    };
    for (const Case& c : cases) {
        TPerso perso;
        perso.Consistant = c.consistant;
        perso.TopLeftX = perso.TopLeftY = 7;
        perso.BottomRightX = perso.BottomRightY = 8;
        EXPECT_EQ(TakePickedBox(perso, c.x1, c.y1, c.x2, c.y2), c.taken);
        EXPECT_EQ(perso.BoxSet, c.taken);
        EXPECT_EQ(std::vector<int>(
                      {perso.TopLeftX, perso.TopLeftY, perso.BottomRightX, perso.BottomRightY}),
                  c.box);
    }
}
