#pragma once

// Bounds (.bnd files in data/bnd/): invisible collision polygons placed in a level.

#include "game/simulation/Collisions.h"

#include <memory>
#include <string>

class TBound {
  public:
    std::string Name;       // the base name it was asked for
    TCollisionShape Points; // relative to the placement, outline order
};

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
