#pragma once

// Player control: the keys held now become a request (direction, speed class, posture), and the
// request picks one of the character's movements.

class TPlayer;
class TMovement;

// Postures of a request. A movement fits psJumping when its Jump is above 0, psFalling when it
// is flagged Down, psOnGround when it is neither.
enum TPosture : int {
    psFalling = 1,
    psOnGround = 2,
    psJumping = 3,
};

// Speed classes of a request: the slowest, the middle or the fastest of the matching movements.
enum TSpeedClass : int {
    scSlow = 1,
    scNormal = 2,
    scRun = 3,
};

// True when some movement of the player's character fits the posture, has this direction and
// skid flag, and allows the player's current life. The speed class takes no part in the test.
bool HasMovement(const TPlayer& player, int direction, int speedClass, bool skid, int posture);

// The matching movement that the speed class chooses, or null when none matches.
TMovement* FindMovement(const TPlayer& player, int direction, int speedClass, bool skid,
                        int posture);

// Chooses the movement of a player just created or restored; the caller restarts its sprite.
void FirstMovement(TPlayer& player);

// Reads the keys for the local player, starts a jump from the ground and picks its movement.
void ControlPlayer();
