/*
 * Measures how far any point lies from a set of goal rectangles, moving only through grid cells
 * that no bound overlaps. The constructor lays a grid over the level, marks each cell free or
 * blocked once, then spreads step counts breadth first from the goal cells. Distance then reads
 * the counts around a point and turns them into pixels.
 */
#include "tools/inspect/WayField.h"

#include "game/simulation/PlayerPhysics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace inspect {

// Columns and rows round up and are at least one: width 100 with 16-pixel cells gives (100 + 15) /
// 16 = 7 columns.
TWayField::TWayField(const std::vector<TCollisionBox>& goals, int width, int height, int cellPixels)
    : cellPixels_(cellPixels), columns_(std::max(1, (width + cellPixels - 1) / cellPixels)),
      rows_(std::max(1, (height + cellPixels - 1) / cellPixels)),
      steps_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), -1) {
    const auto index = [this](int column, int row) {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    };
    std::vector<bool> free(steps_.size());
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const TCollisionBox cell{column * cellPixels, row * cellPixels,
                                     (column + 1) * cellPixels, (row + 1) * cellPixels};
            free[index(column, row)] = !OverlapsBounds(cell);
        }
    }
    // Breadth first from every cell a goal overlaps, free or not: a goal may stand in a wall.
    std::deque<std::pair<int, int>> next;
    for (const TCollisionBox& goal : goals) {
        // Right and Bottom are exclusive, as in the cells built above: a goal from 32 to 48 with
        // 16-pixel cells covers column 2 only. Clamping lets goals reaching past the level's edge
        // still seed the edge cells.
        const int left = std::clamp(goal.Left / cellPixels, 0, columns_ - 1);
        const int right = std::clamp((goal.Right - 1) / cellPixels, 0, columns_ - 1);
        const int top = std::clamp(goal.Top / cellPixels, 0, rows_ - 1);
        const int bottom = std::clamp((goal.Bottom - 1) / cellPixels, 0, rows_ - 1);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                // Cells shared by overlapping goals are queued once.
                if (steps_[index(column, row)] < 0) {
                    steps_[index(column, row)] = 0;
                    next.emplace_back(column, row);
                }
            }
        }
    }
    // Four sides and no diagonals, so steps count moves along rows and columns.
    constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!next.empty()) {
        const auto [column, row] = next.front();
        next.pop_front();
        for (const auto& side : kSides) {
            const int c = column + side[0];
            const int r = row + side[1];
            // Spreading only enters free cells; a blocked goal cell can start a way but the way
            // cannot pass through walls.
            if (c < 0 || c >= columns_ || r < 0 || r >= rows_ || !free[index(c, r)] ||
                steps_[index(c, r)] >= 0) {
                continue;
            }
            // The queue is first in, first out, so a cell's first count is its shortest.
            steps_[index(c, r)] = steps_[index(column, row)] + 1;
            next.emplace_back(c, r);
        }
    }
}

std::int32_t TWayField::At(int column, int row) const {
    // Cells beyond the grid read as unreached, which lets Distance look past the edges.
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
        return -1;
    }
    return steps_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                  static_cast<size_t>(column)];
}

std::optional<double> TWayField::Distance(double x, double y) const {
    // floor rather than truncation, so x = -3 gives column -1 instead of 0.
    const int column = static_cast<int>(std::floor(x / cellPixels_));
    const int row = static_cast<int>(std::floor(y / cellPixels_));
    std::optional<double> best;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            const std::int32_t steps = At(c, r);
            if (steps < 0) {
                continue;
            }
            // Each axis on which the neighbour differs adds one step: a blocked point with a right
            // neighbour at 3 steps and 16-pixel cells gives (3 + 1) * 16 = 64.
            const int away = (c != column ? 1 : 0) + (r != row ? 1 : 0);
            const double length = static_cast<double>(steps + away) * cellPixels_;
            if (!best || length < *best) {
                best = length;
            }
        }
    }
    // Empty when none of the nine cells was reached.
    return best;
}

} // namespace inspect
