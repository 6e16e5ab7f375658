/*
 * ReadCharacter turns a character's key=value lines into a TCharacterRecord, with "[S...]"
 * sections for sprites and "[M...]" sections for movements, and the keys it keeps depend on
 * whether the kind is Player or Enemy. WriteCharacter turns a record back into lines. The tests
 * trace which keys each kind keeps and at which point in the text. They also check that a bad
 * number throws ContentError with the file and a 1-based line, that each demo file is written back
 * line for line, and how CharacterKindOfName chooses the kind.
 */
#include "shared/content/CharacterFile.h"

#include "shared/content/ContentError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// getline drops each '\n', so a text that ends in a newline gives no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sprite sections end at the first movement header; the player's lives are read there too, the
// movements, sounds and enemy keys anywhere.
TEST(CharacterFile, ReadsInTwoPassesForEachKind) {
    // The player reads "Life=4" because it comes before any section. The "[Sc.bmp]" section comes
    // after "[Mmarche]", so it adds no sprite, which is why the count is 2.
    const std::string text = "Life=4\n"
                             "Speed=9\n"
                             "[Sa.bmp]\n"
                             "TopLeftY=40\n"
                             "Transparent=TRUE\n"
                             "[Sb.bmp]\n"
                             "TopLeftY=14\n"
                             "Transparent=True\n"
                             "[Mmarche]\n"
                             "Sprite=a.bmp\n"
                             "Sprite=b.bmp\n"
                             "Speed=+3\n"
                             "Speed=\n"
                             "MArme=balle.mnt\n"
                             "MaxLife=8\n"
                             "[Sc.bmp]\n"
                             "FPS=5\n"
                             "StartLife=7\n"
                             "SoundOnDeath=mort.wav\n"
                             "SoundOnJump=saut.wav\n";
    const TCharacterRecord player = ReadCharacter(Lines(text), "p.prs", TCharacterKind::Player);
    EXPECT_EQ(player.Life, 4);
    // MaxLife=8 and StartLife=7 both come after the first movement header, where the player no
    // longer reads its lives.
    EXPECT_EQ(player.MaxLife, 0); // after the first movement
    EXPECT_EQ(player.StartLife, 0);
    ASSERT_EQ(player.Sprites.size(), 2u);
    EXPECT_EQ(player.Sprites[0].TopLeftY, 40);
    // Only the exact spelling "True" sets a flag: "TRUE" on the first sprite leaves it false.
    EXPECT_FALSE(player.Sprites[0].Transparent);
    EXPECT_EQ(player.Sprites[1].TopLeftY, 14);
    EXPECT_TRUE(player.Sprites[1].Transparent);
    ASSERT_EQ(player.Movements.size(), 1u);
    EXPECT_EQ(player.Movements[0].Name, "marche");
    // Both Sprite lines are read. The movement keeps the last one, and SpritesNamed gathers each
    // one in order.
    EXPECT_EQ(player.Movements[0].Sprite, "b.bmp");
    EXPECT_EQ(player.SpritesNamed, (std::vector<std::string>{"a.bmp", "b.bmp"}));
    // "Speed=+3" reads as 3, and the empty "Speed=" after it leaves that value as it was.
    EXPECT_EQ(player.Movements[0].Speed, 3);
    EXPECT_EQ(player.Movements[0].MArme, "balle.mnt");
    EXPECT_EQ(player.Sounds[kSoundJump], "saut.wav");
    EXPECT_EQ(player.Sounds[kSoundDeath], "mort.wav");

    // On the same text the enemy ignores Life and reads StartLife after the movement header. It
    // keeps no MArme and no jump sound, but it does keep the death sound.
    const TCharacterRecord enemy = ReadCharacter(Lines(text), "e.enm", TCharacterKind::Enemy);
    EXPECT_EQ(enemy.Life, 0);
    EXPECT_EQ(enemy.StartLife, 7);
    EXPECT_EQ(enemy.Movements[0].MArme, "");
    EXPECT_EQ(enemy.Sounds[kSoundJump], "");
    EXPECT_EQ(enemy.Sounds[kSoundDeath], "mort.wav");
}

TEST(CharacterFile, RefusesANumberOutsideItsRangeNamingTheLine) {
    const struct {
        const char* text;
        TCharacterKind kind;
        int line;
    } cases[] = {
        {"[Sa]\nFPS=douze", TCharacterKind::Player, 2},
        {"[Sa]\nTopLeftX=99999", TCharacterKind::Enemy, 2},
        {"[Ma]\nSpeed=1\nSpeed=2000000", TCharacterKind::Player, 3},
        {"Damage=x\n[Sa]\nFPS=y", TCharacterKind::Enemy, 3}, // the sprites are read first
        {"[Ma]\nStartLife=z", TCharacterKind::Enemy, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadCharacter(Lines(c.text), "c.prs", c.kind);
            // A case that reads without throwing is a failure. A refused one must carry the file
            // name that was passed in and the line of the bad value.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, "c.prs");
            EXPECT_EQ(error.line, c.line);
        }
    }
}

// The writer keeps the layout the content has always had: a demo file written again is the same.
TEST(CharacterFile, WritesEveryDemoFileBackAsItWas) {
    // WOBBLE_SOURCE_DIR must be set to the source tree, because getenv's result is turned straight
    // into a string.
    const std::string data = std::string(std::getenv("WOBBLE_SOURCE_DIR")) + "/data/";
    for (const char* folder : {"prs", "enm"}) {
        for (const auto& entry : std::filesystem::directory_iterator(data + folder)) {
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            const TContentText text = ReadContentText(path);
            const TCharacterRecord record =
                ReadCharacter(text.Lines, path, CharacterKindOfName(path));
            EXPECT_FALSE(record.Movements.empty());
            // The written lines must equal the file's own lines exactly, so key order, spelling
            // and spacing all survive a read and a write.
            EXPECT_EQ(WriteCharacter(record), text.Lines);
        }
    }
}

// A player's jump grace is read before the first movement, defaults when absent, and is written
// back only when the file changed it, so that an editor's save keeps it.
TEST(CharacterFile, JumpGraceIsReadAndWrittenBack) {
    const struct {
        const char* text;
        std::int32_t coyote;
        std::int32_t buffer;
    } cases[] = {
        {"Life=3\n[Sa]\n[Mm]\nSprite=a", kDefaultJumpGraceMs, kDefaultJumpGraceMs},
        {"CoyoteMs=0\nJumpBufferMs=250\n[Sa]\n[Mm]\nSprite=a", 0, 250},
        {"[Sa]\n[Mm]\nSprite=a\nCoyoteMs=40", kDefaultJumpGraceMs, kDefaultJumpGraceMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TCharacterRecord read = ReadCharacter(Lines(c.text), "p.prs", TCharacterKind::Player);
        EXPECT_EQ(read.CoyoteMs, c.coyote);
        EXPECT_EQ(read.JumpBufferMs, c.buffer);
        // Writing and reading again must give an equal record both when the values are defaulted
        // and when the file changed them.
        EXPECT_EQ(ReadCharacter(WriteCharacter(read), "p.prs", TCharacterKind::Player), read);
    }
    // 1001 lies past the accepted range for CoyoteMs, so the read is refused.
    EXPECT_THROW(ReadCharacter(Lines("CoyoteMs=1001"), "p.prs", TCharacterKind::Player),
                 ContentError);
}

TEST(CharacterFile, KindOfName) {
    EXPECT_EQ(CharacterKindOfName("yeti.enm"), TCharacterKind::Enemy);
    EXPECT_EQ(CharacterKindOfName("bebe.prs"), TCharacterKind::Player);
    // The bare name "enm" gives Player, so those three letters alone do not make an enemy.
    EXPECT_EQ(CharacterKindOfName("enm"), TCharacterKind::Player);
}

} // namespace
