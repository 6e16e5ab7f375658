#pragma once

// Starting a level from the screens, and what a finished run leaves: the level's record.

#include "game/core/LevelRecords.h"

#include <string>

class TWorld;
class TPlayer;

// Loads level index of world for the local player 1, its clock at zero. False, with the
// environment cleared, when the level cannot be loaded (the reason is logged).
bool PlayLevel(TWorld* world, int index);
// The level in play again from its start; false when there is none or it cannot be loaded.
bool RestartLevel();

// The total of a player's level: Score x 100 + Lives x 1000 + Secrets x 1000 (no lives once
// the last is lost).
std::int64_t TotalScore(const TPlayer& player);
// The coins of the level in play (elements that give points and vanish once taken): how many
// there are and how many have been taken.
struct TCoinCount {
    int Taken = 0;
    int Total = 0;
};
TCoinCount CountCoins();
// What the player's run of the level in play comes to: total, time, coins and secrets.
TLevelRecord RunResults(const TPlayer& player);
// The key of the level in play under "Level Records": its identifier's text; empty outside a
// world's level.
std::string CurrentLevelKey();
