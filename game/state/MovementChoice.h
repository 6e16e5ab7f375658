#pragma once

// Which of a character's movements fits a player's request (direction, speed class, skid,
// posture) and its life.

#include "game/base/GameConstants.h"

class TPlayer;
class TMovement;

// True when some movement of the player's character fits the posture, has this direction and
// skid flag, and allows the player's current life. The speed class takes no part in the test.
bool HasMovement(const TPlayer& player, int direction, int speedClass, bool skid, int posture);

// The matching movement that the speed class chooses, or null when none matches.
TMovement* FindMovement(const TPlayer& player, int direction, int speedClass, bool skid,
                        int posture);

// Chooses the movement of a player just created or restored; the caller restarts its sprite.
void FirstMovement(TPlayer& player);
