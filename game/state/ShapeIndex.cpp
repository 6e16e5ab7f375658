#include "game/state/ShapeIndex.h"

#include "game/content/Bnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kMinColumnWidth = 256;
constexpr std::int64_t kMaxColumns = 4096;

// The smallest rectangle holding a placed shape's points, in level pixels.
struct TShapeBounds {
    std::int64_t MinX = 0;
    std::int64_t MaxX = 0;
    std::int64_t MinY = 0;
    std::int64_t MaxY = 0;
    std::int64_t LeastContactY = 0;
};

// What the grid was built from, to notice any change of PlacedBounds.
struct TPlacementKey {
    const TBound* Bound = nullptr;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    size_t Points = 0;
    bool operator==(const TPlacementKey&) const = default;
};

struct TShapeGrid {
    bool Active = false; // inside a frame: ShapesNear narrows
    std::vector<TPlacementKey> BuiltFrom;
    std::vector<TShapeBounds> Bounds;                // per placement
    std::vector<bool> Testable;                      // the placement has a shape with points
    std::vector<std::vector<std::uint32_t>> Columns; // placement indexes, ascending
    std::int64_t Origin = 0;
    std::int64_t ColumnWidth = kMinColumnWidth;
    std::vector<std::uint32_t> Seen; // per placement: the last query that picked it
    std::uint32_t Query = 0;
};

TShapeGrid grid;

// Storage of picked lists, handed back by ranges that end, so that queries do not allocate.
std::vector<std::vector<const TBoundPlacement*>> spareLists;

std::vector<TShapeFromTop> fromTop; // what ShapesNearFromTop gave last

TPlacementKey KeyOf(const TBoundPlacement& p) {
    return TPlacementKey{p.Bound, p.X, p.Y, p.Bound != nullptr ? p.Bound->Points.size() : 0};
}

bool GridMatchesPlacements() {
    if (grid.BuiltFrom.size() != PlacedBounds.size()) {
        return false;
    }
    for (size_t i = 0; i < PlacedBounds.size(); ++i) {
        if (!(grid.BuiltFrom[i] == KeyOf(PlacedBounds[i]))) {
            return false;
        }
    }
    return true;
}

std::int64_t ColumnOf(std::int64_t x) {
    const std::int64_t column = (x - grid.Origin) / grid.ColumnWidth;
    return std::clamp<std::int64_t>(column, 0, static_cast<std::int64_t>(grid.Columns.size()) - 1);
}

// The least y of the contact of a box moved straight up or down with the shape. Such a contact
// lies at one of its points or where one of its edges crosses the vertical path of a corner of
// the box, at that corner's whole x, computed in single precision as Offset + Slope * x and
// truncated. Level edges of a shape whose coordinates single precision holds exactly cross at
// their own y; otherwise one pixel for the truncation, one to spare, and a margin far larger than
// the rounding error of those sums for the shape's coordinates and steepest edge.
std::int64_t LeastContactY(const TBoundPlacement& p, std::int64_t minY, double largest) {
    const TCollisionShape& points = p.Bound->Points;
    double steepest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % points.size()];
        if (a.x != b.x) {
            steepest = std::max(steepest, std::fabs((static_cast<double>(a.y) - b.y) /
                                                    (static_cast<double>(a.x) - b.x)));
        }
    }
    if (steepest == 0 && largest < (1 << 24)) {
        return minY;
    }
    const double rounding = (largest + 2 * largest * steepest) / (1 << 20);
    return minY - 2 - static_cast<std::int64_t>(std::ceil(rounding));
}

// The placement's rectangle; false when it has no points to test.
bool BoundsOf(const TBoundPlacement& p, TShapeBounds& b) {
    if (p.Bound == nullptr || p.Bound->Points.empty()) {
        return false;
    }
    b = TShapeBounds{INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN, 0};
    for (const TPoint& point : p.Bound->Points) {
        const std::int64_t x = static_cast<std::int64_t>(point.x) + p.X;
        const std::int64_t y = static_cast<std::int64_t>(point.y) + p.Y;
        b.MinX = std::min(b.MinX, x);
        b.MaxX = std::max(b.MaxX, x);
        b.MinY = std::min(b.MinY, y);
        b.MaxY = std::max(b.MaxY, y);
    }
    const double largest = static_cast<double>(
        std::max({std::abs(b.MinX), std::abs(b.MaxX), std::abs(b.MinY), std::abs(b.MaxY)}));
    b.LeastContactY = LeastContactY(p, b.MinY, largest);
    return true;
}

void BuildGrid() {
    const size_t count = PlacedBounds.size();
    grid.BuiltFrom.resize(count);
    grid.Bounds.assign(count, TShapeBounds{});
    grid.Testable.assign(count, false);
    grid.Seen.assign(count, 0);
    grid.Query = 0;
    std::int64_t left = 0;
    std::int64_t right = 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const TBoundPlacement& p = PlacedBounds[i];
        grid.BuiltFrom[i] = KeyOf(p);
        TShapeBounds b;
        if (!BoundsOf(p, b)) {
            continue;
        }
        grid.Bounds[i] = b;
        grid.Testable[i] = true;
        left = any ? std::min(left, b.MinX) : b.MinX;
        right = any ? std::max(right, b.MaxX) : b.MaxX;
        any = true;
    }
    grid.Origin = left;
    grid.ColumnWidth = std::max(kMinColumnWidth, (right - left) / kMaxColumns + 1);
    grid.Columns.assign(static_cast<size_t>((right - left) / grid.ColumnWidth + 1), {});
    for (size_t i = 0; i < count; ++i) {
        if (!grid.Testable[i]) {
            continue;
        }
        const std::int64_t first = ColumnOf(grid.Bounds[i].MinX);
        const std::int64_t last = ColumnOf(grid.Bounds[i].MaxX);
        for (std::int64_t c = first; c <= last; ++c) {
            grid.Columns[static_cast<size_t>(c)].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

// The quick rejection of the swept-box test, on the shape's bounding rectangle.
bool MayTouch(const TShapeBounds& b, const TCollisionBox& extent) {
    return b.MinX < extent.Right && b.MaxX > extent.Left && b.MaxY > extent.Top &&
           b.MinY < extent.Bottom;
}

// Starts a query of the grid: a new mark for the placements it picks.
void NextQuery() {
    if (++grid.Query == 0) {
        std::fill(grid.Seen.begin(), grid.Seen.end(), 0);
        grid.Query = 1;
    }
}

// Calls pick with the index of every testable placement whose rectangle may touch extent, once
// each, in no particular order.
template <typename Pick> void ForEachNear(const TCollisionBox& extent, Pick pick) {
    NextQuery();
    const std::int64_t first = ColumnOf(extent.Left);
    const std::int64_t last = ColumnOf(extent.Right);
    for (std::int64_t c = first; c <= last; ++c) {
        for (const std::uint32_t i : grid.Columns[static_cast<size_t>(c)]) {
            if (grid.Seen[i] != grid.Query && MayTouch(grid.Bounds[i], extent)) {
                grid.Seen[i] = grid.Query;
                pick(i);
            }
        }
    }
}

} // namespace

TShapeRange::~TShapeRange() {
    if (picked_.capacity() > 0) {
        picked_.clear();
        spareLists.push_back(std::move(picked_));
    }
}

TShapeRange ShapesNear(const TCollisionBox& extent) {
    if (!grid.Active) {
        return TShapeRange(std::span<const TBoundPlacement>(PlacedBounds));
    }
    std::vector<const TBoundPlacement*> picked;
    if (!spareLists.empty()) {
        picked = std::move(spareLists.back());
        spareLists.pop_back();
    }
    ForEachNear(extent, [&picked](std::uint32_t i) { picked.push_back(&PlacedBounds[i]); });
    // The placements lie in one array, so address order is list order.
    std::sort(picked.begin(), picked.end());
    return TShapeRange(std::move(picked));
}

std::span<const TShapeFromTop> ShapesNearFromTop(const TCollisionBox& extent) {
    fromTop.clear();
    if (grid.Active) {
        ForEachNear(extent, [](std::uint32_t i) {
            fromTop.push_back({&PlacedBounds[i], grid.Bounds[i].LeastContactY});
        });
    } else {
        for (const TBoundPlacement& p : PlacedBounds) {
            TShapeBounds b;
            if (BoundsOf(p, b) && MayTouch(b, extent)) {
                fromTop.push_back({&p, b.LeastContactY});
            }
        }
    }
    std::sort(fromTop.begin(), fromTop.end(), [](const TShapeFromTop& a, const TShapeFromTop& b) {
        return a.LeastContactY != b.LeastContactY ? a.LeastContactY < b.LeastContactY
                                                  : a.Placement < b.Placement;
    });
    return fromTop;
}

void BeginShapeIndex() {
    if (!GridMatchesPlacements() || grid.Columns.empty()) {
        BuildGrid();
    }
    grid.Active = true;
}

void EndShapeIndex() {
    grid.Active = false;
}
