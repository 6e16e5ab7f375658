#pragma once

// Projectiles in flight: the list of shots, the player's weapon, and the per-frame move and hits
// of every projectile.

#include "game/state/GlobalVar.h"

#include <cstdint>
#include <memory>

// The level's projectile list, made when the level has none yet.
TBalls& LevelBalls(TPlayfield& field);

// Pushes the projectile at the head of the list, stores its node in it and returns it.
TBalle* AddBall(TBalls& balls, std::unique_ptr<TBalle> ball);

// Unlinks the projectile's node and frees both.
void RemoveBall(TBalls& balls, TBalle* ball);

// The identifier of a projectile sent to the peer. After a first 0 on both sides, player 1's
// machine gives odd numbers and player 2's even ones (by the local player's Number).
std::int32_t NextBallId(TPlayfield& field, TBalls& balls);

// Adds a fired projectile to the level's list and, in a network game, tells the peer with the
// projectile's identifier.
void LaunchBall(TPlayfield& field, std::unique_ptr<TBalle> ball);

// Fires the player's selected weapon when more than its munition's Frequency seconds have passed
// since the last shot and munitions are left. The shot inherits the shooter's speed.
void FirePlayerWeapon(TPlayfield& field, TPlayer& player);

// One frame of every projectile, newest first: gravity, the nearest contact with a bound, an
// enemy or a player, its effect; a projectile beyond its range after its move leaves the list.
void UpdateProjectiles(TPlayfield& field);
