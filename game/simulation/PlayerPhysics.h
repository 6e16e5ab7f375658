#pragma once

// Character physics: moving the local player through the level's bounds, the teleport sequence,
// damage and respawn.

#include "game/base/Collisions.h"
#include "game/state/GlobalVar.h"
#include "game/state/ShapeIndex.h"

#include <cstdint>
#include <optional>
#include <span>

class TSprite;

constexpr float kGravity = 1000.0f;            // pixels per second per second
constexpr float kRisingSpeed = -50.0f;         // below it a player is rising
constexpr float kFallingSpeed = 50.0f;         // above it a player is falling
constexpr int kCollisionPasses = 10;           // per frame
constexpr std::int64_t kProtectionMs = 2000;   // after a hit
constexpr float kTeleportSinkSpeed = 200.0f;   // pixels per second
constexpr std::int64_t kRestartDelayMs = 3000; // from a death to the restart

// The collision box of a character at (x, y) showing sprite: the position truncated toward zero
// plus the sprite's box offsets. Without a sprite, an empty box at the position.
TCollisionBox CollisionBox(const TSprite* sprite, float x, float y);

// The sprite of the player's movement, or null.
TSprite* PlayerSprite(const TPlayer& player);

// The contact of a move with one placed bound (its points moved by the placement).
TContact SweepAgainstPlacement(const TSweptBox& sweep, const TBoundPlacement& placement);

// The points of a placed bound moved by its placement, in a buffer that the next call reuses.
std::span<const TPoint> PlacedPoints(const TBoundPlacement& placement);

// The box overlaps some placed bound (touching one does not count).
bool OverlapsBounds(const TCollisionBox& box);

// The shortest straight move (up, down, left or right, in that order on a tie) that takes a box
// out of every placed bound it overlaps; nothing when it overlaps none or no way out is near.
std::optional<TPoint> WayOut(const TCollisionBox& box);

// The highest ground met by the vertical line at x between fromY and toY.
std::optional<TSurfaceHit> GroundAt(float x, float fromY, float toY);

// How far a box standing on the ground rises when it walks dx pixels up a slope of at most 45
// degrees; nothing when the ground ahead is no such slope (a wall, a step, a steeper edge) or
// something stands in the way.
std::optional<int> SlopeRise(const TCollisionBox& box, int dx);

// How far a box falls straight down onto the ground within reach pixels; nothing when no
// ground is that near or the box would overlap a bound there.
std::optional<int> DropOnto(const TCollisionBox& box, int reach);

// A slanted edge of at most 45 degrees.
bool IsWalkableSlope(const TSurfaceHit& ground);

// One end of the box's bottom edge lies over a slope of at most 45 degrees within reach.
bool AboveSlope(const TCollisionBox& box, int reach);

// How far a box that walked from one place to another, off the ground, drops to stay on a slope
// of at most 45 degrees; nothing when it leaves no such slope and meets none within reach.
std::optional<int> SlopeDrop(const TCollisionBox& from, const TCollisionBox& box);

// The box touches a placed bound with its bottom side when moved one pixel down.
bool StandsOnBounds(const TCollisionBox& box);

// A hit protects the player for kProtectionMs; the beam of a teleporter protects it while it
// runs, since the player cannot move away.
bool IsProtected(const TPlayer& player);

// One frame of physics for the local player: teleport sequence, speeds, gravity up to the
// level's terminal speed, collisions.
void MovePlayer(TPlayfield& field, TPlayer& player);

// Takes amount from the player's life unless it is dead or protected, and plays its sound.
void DamagePlayer(TPlayer& player, int amount);

// A player whose box lies wholly below the level's bottom loses its life, protected or not.
void FallBelowLevel(TPlayfield& field, TPlayer& player);

// Puts the player back at its respawn point with its starting life.
void RespawnPlayer(TPlayer& player);

// The loss of a life, checked after each frame: takes one of the local player's lives once per
// death and, 3 seconds after the death, restarts the players or ends the game.
void HandleLostLife(TPlayfield& field);
