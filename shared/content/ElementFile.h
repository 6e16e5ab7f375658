#pragma once

// Element description files (.elt in data/elt/): the reusable kinds of scenery and pick-ups
// that a level places. One record, one reader and one writer, shared by the game and the
// element editor. The game reads the keys it plays with; the editor's own keys (the picture's
// original path, the kind, two ticks) ride along so that a file read and written again loses
// nothing that either program understands.

#include "shared/content/ContentKeys.h"
#include "shared/content/ContentText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How a placed object of the element acts.
enum class TElementActivation : std::uint8_t { None = 0, WalkOn = 1, ActionButton = 2 };

struct TElementRecord {
    std::string BitmapFile; // bare name in data/bmp/
    std::int32_t PictureWidth = 0;
    std::int32_t PictureHeight = 0;
    bool UsesTransparency = false;
    std::int32_t TransX = 0; // the picture pixel whose colour is the colour key
    std::int32_t TransY = 0;
    bool Animated = false;
    std::int32_t FramesCount = 0;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameHeight = 0;
    std::int32_t FrameSeparator = 0;
    std::int32_t FPS = 0;
    bool DisappearsAfterUse = false;
    bool Teleporter = false;
    bool SaveZone = false;
    std::int32_t LifeGiven = 0;
    std::int32_t ContinueGiven = 0;
    std::int32_t ExtraLifeGiven = 0;
    bool SecretPlace = false;
    bool EndLevel = false;
    // The object stays closed (not drawn, no effect) while an enemy marked as the level's
    // guardian is still standing.
    bool ClosedWhileGuarded = false;
    bool ShowMessage = false;
    std::string MsgText;
    std::int32_t MsgTime = 0; // seconds
    std::string LinkedWeapon; // munition file in data/mnt/, or empty
    bool GivesWeapon = false;
    std::int32_t MunitionsAmount = 0;
    std::string SoundFile; // in data/snd/, or empty
    TElementActivation ActivationType = TElementActivation::None;
    // Kept for the element editor only.
    std::string OriginalFileName;
    std::string Type;
    bool GivesLife = false;
    bool GivesMunitions = false;

    bool operator==(const TElementRecord&) const = default;
};

// The number keys, each with its field and the range the reader accepts.
using TElementIntKey = TIntKey<TElementRecord>;
std::span<const TElementIntKey> ElementIntKeys();

// The record that the lines describe. A line holds a key when it begins exactly with "KEY=";
// an empty value counts as absent, the last line of a key wins, other lines are ignored;
// booleans are true only when written "True". Throws ContentError naming path and line when a
// number is not an integer or lies outside its range.
TElementRecord ReadElement(const std::vector<std::string>& lines, const std::string& path);

// Reads the file at path (see ReadContentText for what is refused).
TElementRecord ReadElementFile(const std::string& path);

// The lines of the file that reads back to the record, every key written (the guardian lock
// only when set, so that files without it stay as they were).
std::vector<std::string> WriteElement(const TElementRecord& element);
