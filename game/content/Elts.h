#pragma once

// Element descriptions (.elt files in data/elt/): the reusable kinds of scenery and pick-ups
// that a level places.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"

class TMunition;

// How a placed object of the element acts.
enum TActivationType : std::uint8_t {
    atNone = 0,
    atWalkOn = 1,       // when a player touches it
    atActionButton = 2, // meant for the player's use key
};

class TWobElement {
  public:
    bool UsesTransparency = false;
    TSurfaceRef Surface;
    std::string BitmapFile;
    std::int32_t PictureHeight = 0;
    std::int32_t PictureWidth = 0;
    std::string FileName;   // as the level names it, extension included
    std::int32_t Index = 0; // position in Elements
    bool Animated = false;
    std::int32_t FramesCount = 0;
    std::int32_t FrameHeight = 0;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameSeparator = 0;
    std::int32_t FPS = 0;
    bool DisappearsAfterUse = false;
    std::int32_t LifeGiven = 0;
    std::int32_t ContinueGiven = 0;
    std::int32_t ExtraLifeGiven = 0;
    bool SaveZone = false;
    bool SecretPlace = false;
    bool ShowMessage = false;
    std::string MsgText;
    std::int32_t MsgTime = 0; // seconds
    bool EndLevel = false;
    bool ClosedWhileGuarded = false;   // closed while a guardian of the level stands
    TMunition* LinkedWeapon = nullptr; // this element's own munition, held by the registry
    bool GivesWeapon = false;
    std::int32_t MunitionsAmount = 0;
    bool HasSound = false;
    TSampleRef SoundSample;
    TActivationType ActivationType = atNone;
    bool Teleporter = false;
    // The picture pixel whose colour became the colour key.
    std::int32_t TransX = 0;
    std::int32_t TransY = 0;
};

// The level's element descriptions, in load order (a placed object names one by its index).
extern std::vector<std::unique_ptr<TWobElement>> Elements;

// Reads data/elt/fileName into a new element appended to Elements and returns it. Logs
// "PANIC MODE : Could not find element " when the file is missing; throws ContentError naming
// the file and line when it cannot be read or a number is malformed.
TWobElement* LoadElement(const std::string& fileName);

// Appends an empty element to Elements, its Index set to its position.
TWobElement* NewElement();
