#pragma once

// A level in play as one value: the copyable part of a playfield, everything the rules change
// while it runs, copied out of it and put back. The level's descriptions (elements, bounds,
// characters, munitions, pictures) stay shared and read-only; the display, the sound and the
// settings are services the snapshot leaves alone.
//
// Capturing copies the players, the enemies, the projectiles, the placed objects of the four
// layers, the flying icons, the animation clocks of the characters' sprites, the camera, the
// message, the run flags, the terminal speed, the frame clock and the random engine. Restoring
// writes them back in place where the level holds the same objects, so pointers to the players
// stay valid; it expects the level the snapshot was taken in to be the one loaded.

#include "game/base/GameClock.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "game/state/WobObject.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A flying icon as a snapshot holds it: its own reference to its picture.
class TIconCopy {
  public:
    explicit TIconCopy(const TFlyingIcon& icon);
    ~TIconCopy();
    TIconCopy(const TIconCopy& other);
    TIconCopy& operator=(const TIconCopy& other);

    // A new flying icon with one more reference to the picture.
    TFlyingIcon Fly() const;
    // Equal in every field; the arrivals are compared by whether there is one.
    friend bool operator==(const TIconCopy& a, const TIconCopy& b);

  private:
    TFlyingIcon icon_;
};

// The animation clock of one sprite.
struct TSpriteClock {
    std::int32_t CurrentFrame = 0;
    TDateTime AnimStart = 0;

    friend bool operator==(const TSpriteClock&, const TSpriteClock&) = default;
};

class TLevelSnapshot {
  public:
    std::int32_t ScrollX = 0;
    std::int32_t ScrollY = 0;
    std::int32_t LevelWidth = 0;
    std::int32_t LevelHeight = 0;
    std::optional<TPlayer> Player1;
    std::optional<TPlayer> Player2;
    std::int32_t LocalPlayer = 0; // the number of the local player, 0 for none
    bool NetworkGame = false;
    std::string MessageText;
    std::int32_t MessageDuration = 0;
    TDateTime MessageStart = 0;
    std::vector<TEnnemy> Ennemies;
    bool HasBalls = false;
    std::int32_t NextBallId = 0;
    std::vector<TBalle> Balls; // newest first; their list nodes left empty
    std::array<std::vector<TWobObject>, 4> Layers;
    std::vector<TIconCopy> FlyingIcons;
    std::vector<TSpriteClock>
        SpriteClocks; // player 1's sprites, player 2's, then each enemy kind's
    std::int32_t TerminalSpeed = 0;
    bool LevelEnded = false;
    bool GameOverRequested = false;
    TDateTime LastFrameTime = 0;
    float FrameSeconds = 0;
    TDateTime Clock = 0; // the game's clock when captured
    std::mt19937 Random;

    friend bool operator==(const TLevelSnapshot&, const TLevelSnapshot&) = default;
};

// The level in play on field as it stands now.
TLevelSnapshot CaptureLevel(const TPlayfield& field);

// Puts the level in play on field back as the snapshot holds it. The clock goes back too while a
// run drives it by hand; the real clock is left running.
void RestoreLevel(TPlayfield& field, const TLevelSnapshot& snapshot);
