#pragma once

// The level's enemies sorted into columns of the level by their collision boxes, so that a
// projectile's move is tested only against the enemies it may touch.

#include "game/base/Collisions.h"

#include <cstdint>
#include <span>

class TPlayfield;

// Sorts the enemies of the playfield by their boxes as they are now. The buckets stay valid while
// no enemy moves, changes movement or is added or removed.
void BuildEnemyBuckets(TPlayfield& field);

// The indexes in the playfield's Ennemies, ascending, of the enemies whose box the swept-box test's
// quick rejection would not reject against extent; the others cannot be hit by that move.
// Enemies without a box are left out. Valid until the next call.
std::span<const std::uint32_t> EnemiesNear(const TCollisionBox& extent);
