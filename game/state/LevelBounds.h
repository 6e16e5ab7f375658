#pragma once

// What holds characters inside a level: start and respawn points kept out of solid ground.

#include <cstdint>

class TPlayer;

// Moves the player's position and respawn point up, by the least distance that takes the box of
// its movement's sprite out of every placed bound it overlaps. A player without a sprite, or not
// inside any bound, stays where it is.
void LiftOutOfGround(TPlayer& player);
