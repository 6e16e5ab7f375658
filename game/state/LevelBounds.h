#pragma once

// What holds characters inside a level: the fastest they fall, and start and respawn points
// kept out of solid ground.

#include <cstdint>

class TPlayer;

// The fall speed no character passes unless its level states another, in pixels per second.
constexpr std::int32_t kDefaultTerminalSpeed = 2000;

// The level's terminal fall speed, in pixels per second; back to the default when a level is
// cleared.
extern std::int32_t TerminalSpeed;

// Moves the player's position and respawn point up, by the least distance that takes the box of
// its movement's sprite out of every placed bound it overlaps. A player without a sprite, or not
// inside any bound, stays where it is.
void LiftOutOfGround(TPlayer& player);
