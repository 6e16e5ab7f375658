#pragma once

// Character descriptions: players (.prs in data/prs/) and enemies (.enm in data/enm/). One
// record, one reader and one writer, shared by the game and the character editor.
//
// A file is read in two passes, as the game always has. The first pass runs from the first line
// to the first movement header: sprite sections and their keys, and a player's Life, MaxLife,
// CoyoteMs and JumpBufferMs.
// The second pass reads every line again: movement sections and their keys, the sounds and an
// enemy's own keys. Keys match exactly at the start of a line; an empty value counts as absent;
// the last line of a key wins; booleans are true only when written "True". The editor's own keys
// (the picture's path, the shot start, the movement names, FullyConsistant) ride along so that a
// file read and written again loses nothing either program understands.

#include "shared/content/ContentText.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class TCharacterKind : std::uint8_t { Player, Enemy };

// How forgiving a player's jump is when its file says nothing ("CoyoteMs=", "JumpBufferMs=").
inline constexpr std::int32_t kDefaultJumpGraceMs = 100;
inline constexpr TContentRange kJumpGraceRange{0, 1000};

// Sound slots by kind: a player uses 0 to 2, an enemy 1 to 4.
enum TCharacterSoundSlot : int {
    kSoundJump = 0,
    kSoundLifeLost = 1,
    kSoundDeath = 2,
    kSoundTouchesPlayer = 3,
    kSoundKillsPlayer = 4,
};
constexpr int kCharacterSoundCount = 5;

struct TCharacterSprite {
    std::string Name;          // the section's name: its picture in data/bmp/
    std::int32_t TopLeftX = 0; // the collision box within a frame
    std::int32_t TopLeftY = 0;
    std::int32_t BottomRightX = 0;
    std::int32_t BottomRightY = 0;
    std::int32_t PictureWidth = 0;
    std::int32_t PictureHeight = 0;
    std::int32_t FramesCount = 0;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameHeight = 0;
    std::int32_t FrameSep = 0;
    std::int32_t FPS = 0;
    bool Transparent = false;
    std::int32_t TransColorX = 0;
    std::int32_t TransColorY = 0;
    // Kept for the character editor only.
    std::string FilePath;
    std::int32_t ShootStartX = 0;
    std::int32_t ShootStartY = 0;

    bool operator==(const TCharacterSprite&) const = default;
};

struct TCharacterMovement {
    std::string Name;   // the section's name
    std::string Sprite; // the first sprite of that name is shown; none when empty or unknown
    std::int32_t Increase = 0;
    std::int32_t Speed = 0;
    std::int32_t Direction = 0;
    std::int32_t Jump = 0;
    bool Down = false;
    bool Alternative = false;
    std::int32_t Period = 0;
    bool Derapage = false;
    std::string MArme; // players only
    std::int32_t MMinLife = 0;
    std::int32_t MMaxLife = 0;

    bool operator==(const TCharacterMovement&) const = default;
};

struct TCharacterRecord {
    TCharacterKind Kind = TCharacterKind::Player;
    // Player keys.
    std::int32_t Life = 0;
    std::int32_t MaxLife = 0;
    std::int32_t CoyoteMs = kDefaultJumpGraceMs;
    std::int32_t JumpBufferMs = kDefaultJumpGraceMs;
    // Enemy keys.
    std::int32_t StartLife = 0; // -1: explosions do not hurt the enemy
    std::string Arme;           // munition file in data/mnt/, or empty
    std::int32_t Damage = 0;
    std::int32_t HorMovement = 0;
    std::int32_t VertMovement = 0;
    bool CanFly = false;
    bool Consistant = false;
    std::array<std::string, kCharacterSoundCount> Sounds; // files in data/snd/, by slot
    std::vector<TCharacterSprite> Sprites;                // only those before the first movement
    std::vector<TCharacterMovement> Movements;
    // The value of every "Sprite=" line of a movement, in file order, the replaced ones too: the
    // game loads the picture of each sprite named, shown or not.
    std::vector<std::string> SpritesNamed;
    // Kept for the character editor only.
    bool FullyConsistant = false;

    bool operator==(const TCharacterRecord&) const = default;
};

// The record the lines describe for that kind. Throws ContentError naming path and line when a
// number is not an integer or lies outside its range (first pass first).
TCharacterRecord ReadCharacter(const std::vector<std::string>& lines, const std::string& path,
                               TCharacterKind kind);

// Reads the file at path (see ReadContentText for what is refused).
TCharacterRecord ReadCharacterFile(const std::string& path, TCharacterKind kind);

// The range the reader accepts for a number key ("FPS"); kAnyInt for any other key.
TContentRange CharacterKeyRange(const std::string& key);

// The kind a file name gives: ".enm" an enemy, anything else a player.
TCharacterKind CharacterKindOfName(const std::string& name);

// The lines of the file that reads back to the record for its kind, in the layout of the demo
// content: the header keys, then every sprite section, then every movement section.
std::vector<std::string> WriteCharacter(const TCharacterRecord& character);
