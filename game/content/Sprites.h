#pragma once

// Sprites and movements of a character description: a sprite is an animated picture strip, a
// movement one way of moving that shows one sprite.

#include "game/base/GameClock.h"

#include "game/presentation/GestionDX.h"

#include <cstdint>
#include <string>

class TSprite {
  public:
    TSurfaceRef Surface; // none until a movement uses the sprite
    std::int32_t FramesCount = 0;
    std::int32_t FrameHeight = 0;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameSep = 0;
    std::int32_t CurrentFrame = 0;
    TDateTime AnimStart = 0;
    bool Transparent = false;
    std::int32_t TransColorX = 0;
    std::int32_t TransColorY = 0;
    bool Loaded = false; // the picture was loaded because a movement uses this sprite
    std::int32_t FPS = 0;
    std::int32_t PictureWidth = 0;
    std::int32_t PictureHeight = 0;
    std::int32_t TopLeftX = 0;
    std::int32_t TopLeftY = 0;
    std::int32_t BottomRightX = 0;
    std::int32_t BottomRightY = 0;
    std::string FileName; // the sprite's name: its picture in data/bmp/
};

class TMovement {
  public:
    std::int32_t Increase = 0;
    std::int32_t Speed = 0;
    std::int32_t Direction = 0;
    std::int32_t Jump = 0;
    TSprite* Sprite = nullptr; // owned by the character; several movements may share it
    bool Down = false;
    std::string MArme;
    bool Alternative = false;
    bool Derapage = false;
    std::int32_t Period = 0;
    std::int32_t MMinLife = 0;
    std::int32_t MMaxLife = 0;
};

// Starts the sprite's animation clock again: AnimStart now, CurrentFrame 0. Does nothing for
// no sprite.
void RestartAnimation(TSprite* sprite);
