#pragma once

// Checks of a level as its author left it: what a player cannot reach or cannot survive at the
// start. The level comes as a plain description, so the game's loaded level and the level
// editor's document are checked by the same rules. Boxes and shapes are in level pixels.

#include "game/base/Collisions.h"

#include <string>
#include <vector>

namespace levelcheck {

// A placed element: its box and what its kind does.
struct TPlacedThing {
    int Id = 0; // the caller's reference, given back in problems
    std::string Name;
    TCollisionBox Box;
    bool EndsLevel = false;
    bool PickUp = false;
    bool Secret = false;
    bool SaveFlag = false;
    // A teleporter's arrivals: the box a player stands in at each of its targets.
    std::vector<TCollisionBox> Arrivals;
};

// A player or an enemy at its start. An enemy walks Range pixels either side of its start.
struct TPlacedCharacter {
    int Id = 0;
    std::string Name;
    TCollisionBox Box;
    int Range = 0;
};

struct TLevelDescription {
    std::vector<TPlacedThing> Things;
    std::vector<TPlacedCharacter> Players;
    std::vector<TPlacedCharacter> Enemies;
    std::vector<TCollisionShape> Ground; // every solid polygon, placed
};

enum class TProblemKind {
    PlayerInGround,
    PlayerInFinish,
    ThingInGround,
    EnemyInGround,
    NoFinish,
    ArrivalInGround,
    ArrivalOnPatrol,
};

struct TLevelProblem {
    TProblemKind Kind = TProblemKind::NoFinish;
    int Id = -1; // the thing or character concerned; -1 for the whole level
    int X = 0;   // where to look
    int Y = 0;
    std::string Text; // for the author, in French (UTF-8)
};

// A short name for each kind, for tools: "player-in-ground", ...
const char* ProblemCode(TProblemKind kind);

// Every problem, in the order of the description's lists.
std::vector<TLevelProblem> CheckLevel(const TLevelDescription& level);

} // namespace levelcheck
