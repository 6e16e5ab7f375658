#pragma once

// Collision geometry: a box moving in a straight line during one frame, tested against a polygon.
// Coordinates are integer level pixels (x to the right, y downward); slopes and distances are
// single-precision floats; every conversion to an integer truncates toward zero.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A polygon in outline order; the last point joins the first.
using TCollisionShape = std::vector<TPoint>;

// An axis-aligned box; Right and Bottom are its exclusive edges.
struct TCollisionBox {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const TCollisionBox&, const TCollisionBox&) = default;
};

// A straight line y = Slope * x + Offset (or x = VertX when Vertical), with the segment from
// (X1, Y1) to (X2, Y2) when it was built as a segment.
struct TLineSeg {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    float Slope = 0.0f;
    float Offset = 0.0f;
    float VertX = 0.0f;
    bool Vertical = false;
};

// One box move from StartBox to EndBox. Corners of a box are numbered 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left; edge i runs from corner i to corner i + 1 (0 top, 1 right,
// 2 bottom, 3 left); path i runs from corner i of the start box to corner i of the end box.
struct TSweptBox {
    TCollisionBox EndBox;
    TCollisionBox StartBox;
    std::array<TLineSeg, 4> EndEdges;
    std::array<TLineSeg, 4> StartEdges;
    bool Vertical = false; // the move has no horizontal part
    float Slope = 0.0f;    // the slope of the move, when not Vertical
    std::array<TLineSeg, 4> Paths;
    TCollisionBox Extent; // the smallest box holding both boxes
    int32_t MaxPath = 0;  // the two outermost corner paths
    int32_t MinPath = 0;
};

// Where a moving box first touches one shape. The side flags name the sides of the box that touch.
struct TContact {
    bool Hit = false;
    bool LeftSide = false;
    bool RightSide = false;
    bool TopSide = false;
    bool BottomSide = false;
    int32_t X = 0;
    int32_t Y = 0;
    float Distance = 0.0f; // travelled from the start position to the contact
};

// The line through two points; its end points are left at zero.
TLineSeg LineFromPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The line through two points, keeping them as the segment's end points.
TLineSeg MakeSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
TLineSeg SegmentBetween(TPoint p, TPoint q);
// The line through a point in a given direction; its end points are left at zero.
TLineSeg LineThrough(TPoint point, bool vertical, float slope);

// The crossing of two segments. The range check follows a: the crossing's x must lie within both
// segments' x ranges when a is not vertical, its y within both y ranges when a is vertical.
std::optional<TPoint> IntersectSegments(const TLineSeg& a, const TLineSeg& b);
// The crossing of a segment with an unbounded line; only the segment's range is checked.
std::optional<TPoint> IntersectSegmentLine(const TLineSeg& segment, const TLineSeg& line);
// The point's x lies strictly between the segment's X1 and X2 (its y between Y1 and Y2 when the
// segment is vertical).
bool StrictlyBetween(TPoint point, const TLineSeg& segment);
float PointDistance(TPoint p, TPoint q);
// Both lines are vertical, or neither is and their slopes are exactly equal.
bool SameDirection(const TLineSeg& a, const TLineSeg& b);

TSweptBox BuildSweep(const TCollisionBox& startBox, const TCollisionBox& endBox);

// The nearest contact of the swept box with one shape, Hit false when the shape is not touched.
// Of two contacts at the same distance the first one found stays. Allocates nothing.
TContact SweepAgainstShape(const TSweptBox& sweep, std::span<const TPoint> shape);
