/*
 * Tests for the player and enemy character readers. LoadPlayerSource and LoadEnemySource read
 * "key=value" header lines, "[S…]" sprite sections and "[M…]" movement sections. A movement is
 * linked to a sprite declared earlier with exactly the same file name. Only sprites that some
 * movement shows are kept and have their picture loaded. Pictures and sound samples are released
 * when the description is destroyed. A bad number throws ContentError naming the file and the
 * line.
 */
#include "support/ContentFixture.h"

#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/Sound.h"
#include "platform/Clock.h"
#include "shared/content/ContentError.h"

namespace {

class CharacterTest : public ContentTest {
  protected:
    // All four pictures exist on disk. This lets the test show that "unused" and "late" are still
    // not loaded when nothing links to them.
    CharacterTest() {
        WritePicture("bmp/walk.bmp");
        WritePicture("bmp/jump.bmp");
        WritePicture("bmp/unused.bmp");
        WritePicture("bmp/late.bmp");
    }
};

// A player file as the character editor writes it, with the cases the reader must get right.
const std::initializer_list<std::string> kPlayerFile = {
    "TypePerso=Joueur", "Consistant=True", "Life=7", "MaxLife=9", "CanFly=False",
    "SoundOnJump=jump.wav", "SoundOnLifeLose=", "SoundOnDeath=death.wav",
    // a sprite whose colour is keyed, one that no movement shows, one shown twice
    "[Swalk.bmp]", "FilePath=C:\\art\\walk.bmp", "TopLeftX=1", "TopLeftY=2", "BottomRightX=3",
    "BottomRightY=4", "PictureWidth=4", "PictureHeight=2", "FramesCount=2", "FrameWidth=2",
    "FrameHeight=2", "FrameSep=0", "FPS=8", "ShootStartX=0", "Transparent=True", "TransColorX=1",
    "TransColorY=0", "[Sunused.bmp]", "FramesCount=1", "[Sjump.bmp]", "Transparent=False",
    "FramesCount=1",
    // movements
    "[Mmarche gauche droite]", "Sprite=walk.bmp", "Speed=100", "Increase=50", "Jump=0",
    "Direction=1", "Down=False", "Alternative=True", "Period=3", "MArme=rien", "MMinLife=-1",
    "MMaxLife=5", "Derapage=True", "[Msaut]", "Sprite=jump.bmp", "Jump=300", "Down=True",
    "[Mcourse]", "Sprite=walk.bmp", "Life=1", "[Slate.bmp]", "[Mcase]", "Sprite=WALK.bmp",
    "[Mlate]", "Sprite=late.bmp", "[Mnone]"};

TEST_F(CharacterTest, PlayerFileGivesMovementsAndTheSpritesTheyShow) {
    Write("prs/hero.prs", kPlayerFile);
    // The sample count before loading lets the test see the two samples added and then released.
    const size_t samplesBefore = SampleRegistry().size();
    {
        // The player lives only inside this block. The checks after the block see its pictures and
        // samples released.
        const auto player = LoadPlayerSource(AppDir + "data/prs/hero.prs");
        EXPECT_EQ(player->FileName, AppDir + "data/prs/hero.prs");
        // "MaxLife=" is never read as "Life="; "Life=" after the first movement counts not.
        EXPECT_EQ(player->Life, 7);
        EXPECT_EQ(player->MaxLife, 9);
        // There is one movement per "[M…]" section, in file order: marche, saut, course, case,
        // late and none.
        ASSERT_EQ(player->Movements.size(), 6u);
        const TMovement& walk = *player->Movements[0];
        EXPECT_EQ(walk.Speed, 100);
        EXPECT_EQ(walk.Increase, 50);
        EXPECT_EQ(walk.Direction, 1);
        EXPECT_TRUE(walk.Alternative);
        EXPECT_EQ(walk.Period, 3);
        EXPECT_EQ(walk.MArme, "rien");
        EXPECT_EQ(walk.MMinLife, -1);
        EXPECT_EQ(walk.MMaxLife, 5);
        EXPECT_TRUE(walk.Derapage);
        EXPECT_EQ(player->Movements[1]->Jump, 300);
        EXPECT_TRUE(player->Movements[1]->Down);

        // Two movements share one sprite; case differences and late sprites match nothing.
        EXPECT_EQ(player->Movements[0]->Sprite, player->Movements[2]->Sprite);
        // "WALK.bmp" differs from "walk.bmp" only in case and still matches no sprite.
        EXPECT_EQ(player->Movements[3]->Sprite, nullptr);
        // "late.bmp" is declared after the movements begin, so this movement finds no sprite.
        EXPECT_EQ(player->Movements[4]->Sprite, nullptr);
        // "[Mnone]" has no Sprite line.
        EXPECT_EQ(player->Movements[5]->Sprite, nullptr);
        // Only walk and jump are kept, in declaration order. "unused" is shown by no movement and
        // "late" is never linked.
        ASSERT_EQ(player->Sprites.size(), 2u);
        const TSprite& sprite = *player->Sprites[0];
        EXPECT_EQ(sprite.FileName, "walk.bmp");
        EXPECT_EQ(sprite.TopLeftX, 1);
        EXPECT_EQ(sprite.BottomRightY, 4);
        EXPECT_EQ(sprite.FramesCount, 2);
        EXPECT_EQ(sprite.FPS, 8);
        EXPECT_TRUE(sprite.Loaded);
        // TransColorX=1 and TransColorY=0 take the key from pixel (1, 0), which is red in the
        // fixture picture.
        EXPECT_EQ(sprite.Surface->ColorKey, Px(kRed));
        // The jump sprite has Transparent=False, so its surface has no colour key.
        EXPECT_EQ(player->Sprites[1]->Surface->ColorKey, std::nullopt);
        EXPECT_FALSE(PictureLoaded("bmp/unused.bmp"));
        EXPECT_FALSE(PictureLoaded("bmp/late.bmp"));

        EXPECT_NE(player->Sounds[csJump], nullptr);
        // An empty SoundOnLifeLose value loads no sample.
        EXPECT_EQ(player->Sounds[csLifeLost], nullptr);
        EXPECT_NE(player->Sounds[csDeath], nullptr);
        // Two samples were added, jump.wav and death.wav.
        EXPECT_EQ(SampleRegistry().size(), samplesBefore + 2);
    }
    // Freeing the description releases each picture and sample once.
    EXPECT_FALSE(PictureLoaded("bmp/walk.bmp"));
    EXPECT_FALSE(PictureLoaded("bmp/jump.bmp"));
    EXPECT_EQ(SampleRegistry().size(), samplesBefore);
}

TEST_F(CharacterTest, EnemyFileReadsItsHeaderAnywhereAndItsWeapon) {
    // This is the munition file that the enemy's Arme line names.
    Write("mnt/spit.mnt", {"Damage=3"});
    // Consistant and VertMovement appear after the movement section starts and are still read as
    // header keys.
    Write("enm/blob.enm", {"TypePerso=Ennemi",
                           "StartLife=-1",
                           "Arme=spit.mnt",
                           "Damage=4",
                           "HorMovement=150",
                           "CanFly=True",
                           "SoundOnLifeLose=",
                           "SoundOnDeath=",
                           "SoundOnPlayerLifeLose=hit.wav",
                           "SoundOnPlayerDeath=",
                           "[Swalk.bmp]",
                           "Transparent=True",
                           "TransColorX=1",
                           "[Mmarche]",
                           "Sprite=walk.bmp",
                           "MArme=spit.mnt",
                           "Speed=20",
                           "Direction=-1",
                           "VertMovement=0",
                           "Consistant=True"});
    // Moving the clock off its start makes the AnimStart check below compare against a real load
    // time.
    platform::AdvanceClock(250);
    const auto enemy = LoadEnemySource(AppDir + "data/enm/blob.enm");
    EXPECT_EQ(enemy->StartLife, -1);
    EXPECT_EQ(enemy->Damage, 4);
    EXPECT_EQ(enemy->HorMovement, 150);
    EXPECT_EQ(enemy->VertMovement, 0);
    EXPECT_TRUE(enemy->CanFly);
    EXPECT_TRUE(enemy->Consistant);
    ASSERT_NE(enemy->Arme, nullptr);
    EXPECT_EQ(enemy->Arme->Damage, 3);
    // The enemy's weapon is the newest munition, which sits at the front of the registry.
    EXPECT_EQ(MunitionRegistry().front().get(), enemy->Arme);
    // "SoundOnPlayerLifeLose=" is not "SoundOnLifeLose=".
    EXPECT_EQ(enemy->Sounds[csLifeLost], nullptr);
    EXPECT_NE(enemy->Sounds[csTouchesPlayer], nullptr);
    ASSERT_EQ(enemy->Movements.size(), 1u);
    // The movement's MArme line leaves an enemy movement's MArme empty.
    EXPECT_EQ(enemy->Movements[0]->MArme, "");
    EXPECT_EQ(enemy->Movements[0]->Direction, -1);
    const TSprite* sprite = enemy->Movements[0]->Sprite;
    ASSERT_NE(sprite, nullptr);
    // The sprite's animation starts at the moment the enemy is loaded.
    EXPECT_EQ(sprite->AnimStart, Now());
    EXPECT_EQ(sprite->Surface->ColorKey, Px(kRed)); // TransColorY absent: pixel (1, 0)
}

TEST_F(CharacterTest, AWeaponThatCannotBeReadLeavesTheEnemyUnarmed) {
    // No "rien" munition file exists. The failed weapon load is logged instead of thrown, and the
    // rest of the file is still read.
    Write("enm/calm.enm", {"StartLife=2", "Arme=rien", "[Mstand]", "Speed=0"});
    const auto enemy = LoadEnemySource(AppDir + "data/enm/calm.enm");
    EXPECT_EQ(enemy->Arme, nullptr);
    EXPECT_EQ(enemy->StartLife, 2);
    EXPECT_NE(game.LogText().find("PANIC MODE : Could not load munition rien"), std::string::npos);
}

// Each case names the file, its lines and the line the error must report.
TEST_F(CharacterTest, FailuresNameTheFileAndLine) {
    const struct {
        const char* File;
        std::initializer_list<std::string> Lines;
        int Line;
    } cases[] = {
        {"prs/a.prs", {"Life=x"}, 1},
        {"prs/b.prs", {"[Swalk.bmp]", "FrameWidth=2.5"}, 2},
        {"prs/c.prs", {"[Mm]", "Speed=", "Speed=fast"}, 3},
        {"enm/d.enm", {"[Mm]", "StartLife=--1"}, 2},
        {"enm/e.enm", {"HorMovement=1e3"}, 1},
    };
    for (const auto& c : cases) {
        Write(c.File, c.Lines);
        const std::string path = AppDir + "data/" + c.File;
        try {
            // The extension picks the reader: player files for ".prs" and enemy files otherwise.
            if (path.ends_with(".prs")) {
                LoadPlayerSource(path);
            } else {
                LoadEnemySource(path);
            }
            ADD_FAILURE() << c.File << " loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, path);
            EXPECT_EQ(error.line, c.Line) << c.File;
        }
    }
    EXPECT_THROW(LoadPlayerSource(AppDir + "data/prs/missing.prs"), ContentError);
}

} // namespace
