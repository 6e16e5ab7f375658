#pragma once

// Bounds (.bnd files in data/bnd/): invisible collision polygons placed in a level.

#include "game/base/Collisions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBound {
  public:
    std::string Name;       // the base name it was asked for
    TCollisionShape Points; // relative to the placement, outline order
};

// A bound shape placed in the level: every point of Bound is moved by (X, Y).
struct TBoundPlacement {
    const TBound* Bound = nullptr;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The level's bound shapes read so far, each once, by base name.
extern std::vector<std::unique_ptr<TBound>> Bounds;
// The level's border shapes.
extern std::vector<std::unique_ptr<TBound>> BorderBars;
// Every placement of a bound in the level, in placing order.
extern std::vector<TBoundPlacement> PlacedBounds;

// The bound of that base name in Bounds (exact name), read and added when not there yet.
TBound* GetBound(const std::string& baseName);

// Reads data/bnd/<baseName>.bnd. Throws ContentError naming the file and line when the file
// cannot be read or a line is not "x,y".
std::unique_ptr<TBound> LoadBound(const std::string& baseName);

// Places a bound section: base name = source less its last four characters, placed Down + 1
// times at (left, top + 50 k); a negative Down places nothing.
void PlaceBound(const std::string& source, int left, int top, int down);

// Appends the four border bars around a level of that size to PlacedBounds (shapes in
// BorderBars): right wall, floor, left wall, top wall.
void AddBorderBars(int levelWidth, int levelHeight);
