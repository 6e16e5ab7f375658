/*
 * Loads bound polygons from data/bnd once per base name, places them in the level, and adds four
 * border bars around it. Shapes live in Bounds and BorderBars behind unique_ptr, so growing those
 * vectors never moves a shape, and the raw pointers kept in PlacedBounds stay valid.
 */
#include "game/content/Bnd.h"

#include "game/base/AppPaths.h"
#include "game/content/ContentKeys.h"
#include "shared/content/BoundFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kPlacementStep = 50; // pixels between two placements of one section
constexpr int kBarThickness = 50;
constexpr int kBarOverhang = 100; // a bar is this much longer than the side it closes

std::unique_ptr<TBound> MakeBar(const char* name, int width, int height) {
    auto bar = std::make_unique<TBound>();
    bar->Name = name;
    bar->Points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    return bar;
}

} // namespace

std::vector<std::unique_ptr<TBound>> Bounds;
std::vector<std::unique_ptr<TBound>> BorderBars;
std::vector<TBoundPlacement> PlacedBounds;

// A linear search by exact name; a miss reads the file and appends it, so each name is read once.
TBound* GetBound(const std::string& baseName) {
    for (const std::unique_ptr<TBound>& bound : Bounds) {
        if (bound->Name == baseName) {
            return bound.get();
        }
    }
    Bounds.push_back(LoadBound(baseName));
    return Bounds.back().get();
}

std::unique_ptr<TBound> LoadBound(const std::string& baseName) {
    const std::string path = DataPath("bnd", baseName + ".bnd");
    const std::vector<TBoundPoint> points = ReadBound(ReadContentLines(path), path);
    auto bound = std::make_unique<TBound>();
    bound->Name = baseName;
    // The points keep the file's order.
    bound->Points.reserve(points.size());
    for (const TBoundPoint& point : points) {
        bound->Points.push_back({point.X, point.Y});
    }
    return bound;
}

void PlaceBound(const std::string& source, int left, int top, int down) {
    const std::string baseName = WithoutExtension(source);
    // Counted in 64 bits so top + 50 k cannot overflow: top 100 and down 2 place the bound at y
    // 100, 150 and 200, and a negative down places nothing.
    for (std::int64_t k = 0; k <= down; ++k) {
        const std::int64_t y = top + kPlacementStep * k;
        if (y > std::numeric_limits<std::int32_t>::max()) {
            return; // farther down than any level reaches
        }
        PlacedBounds.push_back({GetBound(baseName), left, static_cast<std::int32_t>(y)});
    }
}

void AddBorderBars(int levelWidth, int levelHeight) {
    // A level as wide or high as the coordinates allow gets bars that stop at their limit.
    constexpr int kLargest = std::numeric_limits<std::int32_t>::max() - kBarOverhang;
    // Clamped so that a bar's length, size + 100, stays within 32 bits.
    levelWidth = std::min(levelWidth, kLargest);
    levelHeight = std::min(levelHeight, kLargest);
    BorderBars.push_back(MakeBar("_?HorBar", levelWidth + kBarOverhang, kBarThickness));
    const TBound* horizontal = BorderBars.back().get();
    BorderBars.push_back(MakeBar("_?VertBar", kBarThickness, levelHeight + kBarOverhang));
    const TBound* vertical = BorderBars.back().get();
    const int outside = -kBarThickness;
    // For an 800 by 600 level: the right wall is at (800, -50), 50 by 700; the floor is at (-50,
    // 600), 900 by 50; the left and top walls both start at (-50, -50), so the bars meet at the
    // corners.
    PlacedBounds.push_back({vertical, levelWidth, outside});
    PlacedBounds.push_back({horizontal, outside, levelHeight});
    PlacedBounds.push_back({vertical, outside, outside});
    PlacedBounds.push_back({horizontal, outside, outside});
}
