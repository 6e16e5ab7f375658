#pragma once

// Player control: the keys held now become a request (direction, speed class, posture), and the
// request picks one of the character's movements.

class TPlayfield;

// Reads the keys for the local player, starts a jump from the ground and picks its movement.
void ControlPlayer(TPlayfield& field);
