#pragma once

// How far every place of a level lies from a set of goal rectangles along the ways a body can
// take: through the cells that no bound overlaps, around walls and floors rather than through
// them. Read from the level's bounds as they stand when it is made.

#include "game/base/Collisions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace inspect {

class TWayField {
  public:
    // Cells of cellPixels over the level's extent (width x height pixels from 0, 0).
    TWayField(const std::vector<TCollisionBox>& goals, int width, int height, int cellPixels);

    // The length in pixels of the shortest way from (x, y) to a goal, counted from the nearest
    // cell reached within a cell of it; nothing when no way reaches there.
    [[nodiscard]] std::optional<double> Distance(double x, double y) const;

  private:
    [[nodiscard]] std::int32_t At(int column, int row) const;

    int cellPixels_;
    int columns_;
    int rows_;
    std::vector<std::int32_t> steps_; // cells from a goal, by row then column; -1 for none
};

} // namespace inspect
