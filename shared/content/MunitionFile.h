#pragma once

// Munition files (.mnt in data/mnt/): what a weapon fires. One record, one reader and one writer,
// shared by the game and the munition editor.
//
// Keys match exactly at the start of a line; an empty value counts as absent; the last line of a
// key wins. Picture keys apply to the last "[Projectile" section and are ignored before the first;
// the other keys are read anywhere. Some lines act when they are read, and the record keeps what
// they left: a projectile's colour key is taken at its "TransY=" line, from the last "TransX="
// of any projectile, and only holds when the picture was named before; the preview's at its
// "PreviewTransY=" line when its transparency was on; "FullyConsistant=" (anything but "False")
// sets the collision rectangle to the projectile's size at that line.

#include "shared/content/ContentText.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a projectile does when it hits an obstacle (the game's numbering).
enum class TMunitionCollision : std::uint8_t { Rebound = 0, Explode = 1, Stop = 2, Disappear = 3 };

enum class TMunitionLaunch : std::uint8_t { Horizontal = 0, VertUp = 1, VertDown = 2 };

struct TMunitionPicture {
    std::string FileName; // in data/bmp/, or empty
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool UsesTransparency = false;
    std::int32_t TransX = 0;
    std::int32_t TransY = 0;
    // The picture is drawn with the colour of pixel (KeyX, TransY) transparent.
    bool Keyed = false;
    std::int32_t KeyX = 0;
    bool FullyConsistant = false;
    // The directions the picture is meant for: [x + 1][y + 1], x and y from -1 to +1.
    std::array<std::array<bool, 3>, 3> ShootStyles{};

    bool operator==(const TMunitionPicture&) const = default;
};

struct TMunitionRecord {
    std::int32_t Velocity = 0;
    float Frequency = 0; // shots per second, 0 to kMaxMunitionFrequency
    std::int32_t Damage = 0;
    std::int32_t Weight = 0;
    std::int32_t Delay = 0;
    std::int32_t Range = 0;
    std::int32_t RSLose = 0;
    bool UsesGravity = false;
    std::int32_t VitInitX = 0;
    std::int32_t VitInitY = 0;
    TMunitionCollision OnCollision = TMunitionCollision::Rebound;
    TMunitionLaunch LaunchStyle = TMunitionLaunch::Horizontal;
    std::string SndOnShoot; // in data/snd/, or empty
    std::string SndOnExplosion;
    std::string SndOnRebounce;
    std::string PreviewFileName; // in data/bmp/, or empty
    std::int32_t PrevWidth = 0;
    std::int32_t PrevHeight = 0;
    bool PreviewUsesTransparency = false;
    std::int32_t PreviewTransX = 0;
    std::int32_t PreviewTransY = 0;
    // The preview is drawn with the colour of pixel (PreviewKeyX, PreviewKeyY) transparent.
    bool PreviewKeyed = false;
    std::int32_t PreviewKeyX = 0;
    std::int32_t PreviewKeyY = 0;
    // The collision rectangle of a projectile, from its position.
    std::int32_t ConsistantTop = 0;
    std::int32_t ConsistantBottom = 0;
    std::int32_t ConsistantLeft = 0;
    std::int32_t ConsistantRight = 0;
    std::vector<TMunitionPicture> Pictures; // file order

    bool operator==(const TMunitionRecord&) const = default;
};

constexpr float kMaxMunitionFrequency = 1000;

// The record that the lines describe. "UsesGravity" and the transparency flags are true when
// written "True", "TRUE" or "true". Throws ContentError naming path and line when a number is
// malformed or outside its range.
TMunitionRecord ReadMunition(const std::vector<std::string>& lines, const std::string& path);

// Reads the file at path (see ReadContentText for what is refused).
TMunitionRecord ReadMunitionFile(const std::string& path);

// The range the reader accepts for an integer key ("Velocity"); kAnyInt for any other key.
TContentRange MunitionKeyRange(const std::string& key);

// The lines of a file in the layout of the demo content. It reads back to the record whenever
// the record's colour keys are those such a layout gives (see MunitionWritesBack).
std::vector<std::string> WriteMunition(const TMunitionRecord& munition);

// A frequency as the writer puts it: the shortest text that reads back to it, with a decimal comma.
std::string MunitionFrequencyText(float value);

// Whether WriteMunition gives a file that reads back to the record.
bool MunitionWritesBack(const TMunitionRecord& munition);
