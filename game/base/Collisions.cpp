/*
 * Finds where a box moving in a straight line during one frame first meets a polygon. BuildSweep
 * turns the two boxes into corner paths, box edges, an extent and the two outermost paths.
 * SweepAgainstShape rejects shapes that lie beyond the extent or do not reach into it. It then
 * searches for shape vertices met by a start-box side along the move, and for shape edges crossed
 * by a corner path. Both searches fill one TContact and keep the nearest contact. Every crossing
 * goes through CrossLines, which works in double precision and truncates with saturation.
 */
#include "game/base/Collisions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Truncation toward zero that saturates: nearly parallel lines can cross far outside the
// 32-bit range, and such a crossing must simply fail the range checks.
int32_t TruncToInt(double value) {
    // NaN also fails this comparison and becomes INT32_MAX, like a crossing far to the right.
    if (!(value < 2147483648.0)) {
        return INT32_MAX;
    }
    if (value <= -2147483649.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

bool WithinX(int32_t x, const TLineSeg& s) {
    return std::min(s.X1, s.X2) <= x && x <= std::max(s.X1, s.X2);
}

bool WithinY(int32_t y, const TLineSeg& s) {
    return std::min(s.Y1, s.Y2) <= y && y <= std::max(s.Y1, s.Y2);
}

// Which line gives the crossing's y when neither line is vertical.
enum class TYFrom { First, Second };

// The crossing of a's line with b's line, before any range check.
std::optional<TPoint> CrossLines(const TLineSeg& a, const TLineSeg& b, TYFrom yFrom) {
    // Two vertical lines give no crossing, even when they are the same line; equal slopes below
    // are treated the same way.
    if (a.Vertical && b.Vertical) {
        return std::nullopt;
    }
    if (a.Vertical) {
        const double x0 = a.VertX;
        return TPoint{TruncToInt(x0), TruncToInt(b.Offset + static_cast<double>(b.Slope) * x0)};
    }
    if (b.Vertical) {
        const double x0 = b.VertX;
        return TPoint{TruncToInt(x0), TruncToInt(a.Offset + static_cast<double>(a.Slope) * x0)};
    }
    if (a.Slope == b.Slope) {
        return std::nullopt;
    }
    // Solves a.Slope * x + a.Offset = b.Slope * x + b.Offset. Example: y = x and y = -x + 4 give
    // x0 = (4 - 0) / (1 + 1) = 2, and y = 2 from either line.
    const double x0 =
        (static_cast<double>(b.Offset) - a.Offset) / (static_cast<double>(a.Slope) - b.Slope);
    // At a rounded x0 the two lines can give different y. IntersectSegments takes y from the first
    // line, IntersectSegmentLine from the unbounded line.
    const TLineSeg& yLine = yFrom == TYFrom::First ? a : b;
    return TPoint{TruncToInt(x0), TruncToInt(yLine.Offset + static_cast<double>(yLine.Slope) * x0)};
}

std::array<TPoint, 4> Corners(const TCollisionBox& box) {
    return {TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top}, TPoint{box.Right, box.Bottom},
            TPoint{box.Left, box.Bottom}};
}

bool InsideExtent(TPoint p, const TCollisionBox& extent) {
    // Right and Bottom are exclusive, so a point on the extent's right or bottom edge is not
    // inside it.
    return extent.Left <= p.x && p.x < extent.Right && extent.Top <= p.y && p.y < extent.Bottom;
}

// The edge of the shape from point k to the next one, the last point joining the first.
TLineSeg ShapeEdge(std::span<const TPoint> shape, size_t k) {
    // shape must not be empty; an empty one never gets here, because OutsideExtent returns true
    // for it.
    return SegmentBetween(shape[k], shape[(k + 1) % shape.size()]);
}

// Sides are numbered as box edges: 0 top, 1 right, 2 bottom, 3 left.
unsigned SideBit(size_t side) {
    return 1u << side;
}

void RecordContact(TContact& contact, TPoint at, float distance, unsigned sides) {
    contact.Hit = true;
    contact.X = at.x;
    contact.Y = at.y;
    contact.Distance = distance;
    contact.TopSide = (sides & SideBit(0)) != 0;
    contact.RightSide = (sides & SideBit(1)) != 0;
    contact.BottomSide = (sides & SideBit(2)) != 0;
    contact.LeftSide = (sides & SideBit(3)) != 0;
}

bool IsNearer(const TContact& contact, float distance) {
    // The first contact is always taken; an equal distance keeps the one already held.
    return !contact.Hit || distance < contact.Distance;
}

// Every point of the shape lies beyond one side of the extent.
bool OutsideExtent(std::span<const TPoint> shape, const TCollisionBox& extent) {
    // Each flag says that some point is not beyond one side. The tests are strict, so a shape
    // lying wholly at x <= Left, x >= Right, y <= Top or y >= Bottom counts as outside, even when
    // it touches that edge. An empty shape sets no flag and is outside too.
    bool someLeftOfRight = false;
    bool someRightOfLeft = false;
    bool someBelowTop = false;
    bool someAboveBottom = false;
    for (const TPoint& p : shape) {
        someLeftOfRight = someLeftOfRight || p.x < extent.Right;
        someRightOfLeft = someRightOfLeft || p.x > extent.Left;
        someBelowTop = someBelowTop || p.y > extent.Top;
        someAboveBottom = someAboveBottom || p.y < extent.Bottom;
        if (someLeftOfRight && someRightOfLeft && someBelowTop && someAboveBottom) {
            return false;
        }
    }
    return true;
}

// Some point of the shape lies in the extent, or some edge of the shape crosses one of the two
// outermost corner paths or an edge of the end box.
bool MayTouch(const TSweptBox& sweep, std::span<const TPoint> shape) {
    for (const TPoint& p : shape) {
        if (InsideExtent(p, sweep.Extent)) {
            return true;
        }
    }
    for (size_t k = 0; k < shape.size(); ++k) {
        const TLineSeg edge = ShapeEdge(shape, k);
        if (IntersectSegments(edge, sweep.Paths[sweep.MaxPath]) ||
            IntersectSegments(edge, sweep.Paths[sweep.MinPath])) {
            return true;
        }
        for (const TLineSeg& boxEdge : sweep.EndEdges) {
            if (IntersectSegments(edge, boxEdge)) {
                return true;
            }
        }
    }
    return false;
}

// Vertices of the shape meeting a side of the box.
void FindVertexContacts(const TSweptBox& sweep, std::span<const TPoint> shape, TContact& contact) {
    const TLineSeg& maxPath = sweep.Paths[sweep.MaxPath];
    const TLineSeg& minPath = sweep.Paths[sweep.MinPath];
    // across runs from the start of MinPath to the start of MaxPath; its direction is used to
    // slice between the two paths for vertices outside the extent.
    const TLineSeg across = MakeSegment(minPath.X1, minPath.Y1, maxPath.X1, maxPath.Y1);
    for (const TPoint& v : shape) {
        if (!InsideExtent(v, sweep.Extent)) {
            // A vertex outside the extent must lie between the two outermost corner paths.
            const TLineSeg parallel = LineThrough(v, across.Vertical, across.Slope);
            const std::optional<TPoint> u = IntersectSegmentLine(maxPath, parallel);
            const std::optional<TPoint> w = IntersectSegmentLine(minPath, parallel);
            if (!u || !w || !StrictlyBetween(v, SegmentBetween(*u, *w))) {
                continue;
            }
        }
        // The line through the vertex along the move meets each start-box side in at most one
        // point. The distance from that point to the vertex is how far that side moves to reach
        // the vertex.
        const TLineSeg track = LineThrough(v, sweep.Vertical, sweep.Slope);
        for (size_t side = 0; side < 4; ++side) {
            const std::optional<TPoint> c = IntersectSegmentLine(sweep.StartEdges[side], track);
            if (!c) {
                continue;
            }
            const float distance = PointDistance(*c, v);
            // Example: box (0, 0, 10, 10) moving down to (0, 20, 10, 30), vertex (5, 15). The top
            // side meets at (5, 0), distance 15; the bottom side meets at (5, 10), distance 5. The
            // contact is therefore (5, 15) at distance 5, with BottomSide set.
            if (IsNearer(contact, distance)) {
                RecordContact(contact, v, distance, SideBit(side));
            }
        }
    }
}

// Edges of the shape met by a corner of the box.
void FindCornerContacts(const TSweptBox& sweep, std::span<const TPoint> shape, TContact& contact) {
    for (size_t k = 0; k < shape.size(); ++k) {
        const TLineSeg edge = ShapeEdge(shape, k);
        for (size_t corner = 0; corner < 4; ++corner) {
            const TLineSeg& path = sweep.Paths[corner];
            const std::optional<TPoint> c = IntersectSegments(edge, path);
            if (!c) {
                continue;
            }
            const float distance = PointDistance(TPoint{path.X1, path.Y1}, *c);
            if (!IsNearer(contact, distance)) {
                continue;
            }
            // Corner i lies between side i - 1 and side i.
            const size_t previous = (corner + 3) % 4;
            // Both neighbouring sides touch unless the edge runs exactly along one of them. For
            // example, corner 2 (bottom-right) on a horizontal floor keeps only side 2, the
            // bottom.
            unsigned sides = SideBit(corner) | SideBit(previous);
            if (SameDirection(edge, sweep.StartEdges[corner])) {
                sides = SideBit(corner);
            } else if (SameDirection(edge, sweep.StartEdges[previous])) {
                sides = SideBit(previous);
            }
            RecordContact(contact, *c, distance, sides);
        }
    }
}

} // namespace

TLineSeg LineFromPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TLineSeg line;
    if (x1 == x2) {
        line.Vertical = true;
        line.VertX = static_cast<float>(x1);
        return line;
    }
    // The slope is divided in double and stored as a float, and Offset is then taken from that
    // float slope. Example: (0, 0) and (4, 2) give Slope 0.5 and Offset 0.
    line.Slope =
        static_cast<float>((static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2));
    line.Offset = static_cast<float>(y1 - static_cast<double>(x1) * line.Slope);
    return line;
}

TLineSeg MakeSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TLineSeg segment = LineFromPoints(x1, y1, x2, y2);
    segment.X1 = x1;
    segment.Y1 = y1;
    segment.X2 = x2;
    segment.Y2 = y2;
    return segment;
}

TLineSeg SegmentBetween(TPoint p, TPoint q) {
    return MakeSegment(p.x, p.y, q.x, q.y);
}

TLineSeg LineThrough(TPoint point, bool vertical, float slope) {
    TLineSeg line;
    line.Vertical = vertical;
    line.Slope = slope;
    if (vertical) {
        line.VertX = static_cast<float>(point.x);
    } else {
        line.Offset = static_cast<float>(point.y - static_cast<double>(slope) * point.x);
    }
    return line;
}

std::optional<TPoint> IntersectSegments(const TLineSeg& a, const TLineSeg& b) {
    const std::optional<TPoint> p = CrossLines(a, b, TYFrom::First);
    if (!p) {
        return std::nullopt;
    }
    // Ranges are checked on truncated coordinates: a crossing at x = 9.7 becomes 9 and lies within
    // a segment ending at x = 9.
    const bool inRange =
        a.Vertical ? WithinY(p->y, a) && WithinY(p->y, b) : WithinX(p->x, a) && WithinX(p->x, b);
    return inRange ? p : std::nullopt;
}

std::optional<TPoint> IntersectSegmentLine(const TLineSeg& segment, const TLineSeg& line) {
    const std::optional<TPoint> p = CrossLines(segment, line, TYFrom::Second);
    if (!p) {
        return std::nullopt;
    }
    const bool inRange = segment.Vertical ? WithinY(p->y, segment) : WithinX(p->x, segment);
    return inRange ? p : std::nullopt;
}

bool StrictlyBetween(TPoint point, const TLineSeg& segment) {
    if (segment.Vertical) {
        return std::min(segment.Y1, segment.Y2) < point.y &&
               point.y < std::max(segment.Y1, segment.Y2);
    }
    return std::min(segment.X1, segment.X2) < point.x && point.x < std::max(segment.X1, segment.X2);
}

float PointDistance(TPoint p, TPoint q) {
    const double dx = static_cast<double>(p.x) - q.x;
    const double dy = static_cast<double>(p.y) - q.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool SameDirection(const TLineSeg& a, const TLineSeg& b) {
    if (a.Vertical || b.Vertical) {
        return a.Vertical && b.Vertical;
    }
    // This is an exact comparison. Slopes that differ only by rounding count as different, while 0
    // and -0 count as equal, so horizontal segments drawn in either direction match.
    return a.Slope == b.Slope;
}

TSweptBox BuildSweep(const TCollisionBox& startBox, const TCollisionBox& endBox) {
    TSweptBox sweep;
    sweep.Extent = {std::min(startBox.Left, endBox.Left), std::min(startBox.Top, endBox.Top),
                    std::max(startBox.Right, endBox.Right),
                    std::max(startBox.Bottom, endBox.Bottom)};
    // Equal boxes count as a vertical move, and then every path is a single point.
    sweep.Vertical = startBox.Left == endBox.Left;

    const std::array<TPoint, 4> start = Corners(startBox);
    const std::array<TPoint, 4> end = Corners(endBox);
    for (size_t i = 0; i < 4; ++i) {
        sweep.Paths[i] = SegmentBetween(start[i], end[i]);
    }
    if (!sweep.Vertical) {
        sweep.Slope = sweep.Paths[0].Slope;
    }

    // The outermost paths: compared across the move, the first of equal ones kept.
    const auto placeAcross = [&sweep](const TLineSeg& path) {
        // Paths are ordered across the move by x for a vertical move, and otherwise by Offset, the
        // y where each path cuts x = 0.
        return sweep.Vertical ? path.VertX : path.Offset;
    };
    // Example: (0, 0, 10, 10) moving right to (5, 0, 15, 10) gives offsets 0, 0, 10, 10, so
    // MaxPath is 2 and MinPath stays 0. Moving down to (0, 20, 10, 30) gives VertX 0, 10, 10, 0,
    // so MaxPath is 1 and MinPath is 0.
    for (int32_t i = 1; i < 4; ++i) {
        const float place = placeAcross(sweep.Paths[i]);
        if (place > placeAcross(sweep.Paths[sweep.MaxPath])) {
            sweep.MaxPath = i;
        }
        if (place < placeAcross(sweep.Paths[sweep.MinPath])) {
            sweep.MinPath = i;
        }
    }

    for (size_t i = 0; i < 4; ++i) {
        sweep.EndEdges[i] = SegmentBetween(end[i], end[(i + 1) % 4]);
        sweep.StartEdges[i] = SegmentBetween(start[i], start[(i + 1) % 4]);
    }
    sweep.StartBox = startBox;
    sweep.EndBox = endBox;
    return sweep;
}

TContact SweepAgainstShape(const TSweptBox& sweep, std::span<const TPoint> shape) {
    TContact contact;
    if (OutsideExtent(shape, sweep.Extent) || !MayTouch(sweep, shape)) {
        return contact;
    }
    // Vertex contacts are searched first, so at an equal distance they win over corner contacts.
    FindVertexContacts(sweep, shape, contact);
    FindCornerContacts(sweep, shape, contact);
    return contact;
}
