#pragma once

// Enemies: they patrol around their placement, stand on the first surface below them, turn at
// walls and ledges, hurt the players they touch and fire their weapon at a fixed rate.

#include "game/base/Collisions.h"

#include <optional>

class TEnnemy;
class TMovement;
class TPlayfield;

// True when some movement of the enemy's description has this direction and fits its life: a
// movement fits when its MMaxLife is -1 (whatever its MMinLife), or when MMaxLife >= life and
// MMinLife is -1 or MMinLife <= life.
bool HasEnemyMovement(const TEnnemy& enemy, int direction);

// The slowest fitting movement of that direction (the first in file order among equal speeds),
// or null.
TMovement* FindEnemyMovement(const TEnnemy& enemy, int direction);

// Two boxes overlap when their intersection is not empty: boxes that only share an edge do not.
inline bool BoxesOverlap(const TCollisionBox& a, const TCollisionBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The enemy's collision box; nothing while it has no movement showing a sprite.
std::optional<TCollisionBox> EnemyBox(const TEnnemy& enemy);

// One frame of the enemy: direction, movement, ground, walk, ledge, contact damage, shooting.
// An enemy that cannot show on any player's screen soon, nor reach one with its shots, sleeps:
// it only counts the frames and their time. As a player comes near it makes them up, so it is
// where it would have walked when it comes into view; the shots it would have fired meanwhile
// only set its clock of shots. In a network game every enemy stays awake.
// An enemy that has no movement with a sprite (none ever fitted its life) stops after the log
// line of the movement choice: it has no box to move.
void UpdateEnemy(TPlayfield& field, TEnnemy& enemy);

// True while some enemy marked as the level's guardian still has life: the objects closed while
// guarded stay closed until then.
bool GuardiansStand(TPlayfield& field);

// The first guardian still standing whose box shows on the screen, or null: the one fighting the
// player, whose life the heads-up display shows.
const TEnnemy* GuardianInView(TPlayfield& field);
