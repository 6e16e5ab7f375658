/*
 * Tests the collision geometry: lines and segments built from points, their crossings, distances
 * and directions, and the swept box that a collision box traces between a start and an end. Swept
 * boxes are checked against shapes, both for misses and for the nearest contact with its sides,
 * point and distance. Most tests are tables run in a loop, with SCOPED_TRACE naming the row that
 * fails. The PrintTo overloads make gtest print points and boxes as coordinates.
 */
#include "game/base/Collisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

// Readable failure messages (found by argument-dependent lookup).
static void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

// Prints in brace order, so a box written {0, 0, 10, 20} has left 0, top 0, right 10 and bottom
// 20.
static void PrintTo(const TCollisionBox& b, std::ostream* os) {
    *os << "(" << b.Left << ", " << b.Top << ", " << b.Right << ", " << b.Bottom << ")";
}

namespace {

// The touching sides of a contact, in the order top, right, bottom, left ("RB": right and bottom).
std::string SidesOf(const TContact& contact) {
    // A contact with no side set gives the empty string.
    std::string sides;
    sides += contact.TopSide ? "T" : "";
    sides += contact.RightSide ? "R" : "";
    sides += contact.BottomSide ? "B" : "";
    sides += contact.LeftSide ? "L" : "";
    return sides;
}

TEST(CollisionsLines, BuildsTheLineThroughTwoPoints) {
    struct TCase {
        int32_t x1, y1, x2, y2;
        bool vertical;
        float vertX, slope, offset;
    };
    // Worked rows: (0,10)-(10,30) gives slope 20/10 = 2 and offset 10 - 2*0 = 10. The reversed
    // points give the same line. (-4,3)-(4,-1) gives slope -4/8 = -0.5 and offset 3 - (-0.5)(-4) =
    // 1. Equal x values make the line vertical; for those rows only VertX is compared.
    const TCase cases[] = {
        {5, 0, 5, 10, true, 5.0f, 0.0f, 0.0f},     {0, 10, 10, 30, false, 0.0f, 2.0f, 10.0f},
        {10, 30, 0, 10, false, 0.0f, 2.0f, 10.0f}, {-4, 3, 4, -1, false, 0.0f, -0.5f, 1.0f},
        {0, 7, 10, 7, false, 0.0f, 0.0f, 7.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        const TLineSeg segment = MakeSegment(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(segment.Vertical, c.vertical);
        if (c.vertical) {
            EXPECT_EQ(segment.VertX, c.vertX);
        } else {
            EXPECT_FLOAT_EQ(segment.Slope, c.slope);
            EXPECT_FLOAT_EQ(segment.Offset, c.offset);
        }
        // The end points are kept in the order given, not sorted.
        EXPECT_EQ(segment.X1, c.x1);
        EXPECT_EQ(segment.Y1, c.y1);
        EXPECT_EQ(segment.X2, c.x2);
        EXPECT_EQ(segment.Y2, c.y2);

        // LineFromPoints must produce exactly the same line as MakeSegment (exact float equality);
        // its end points are not compared.
        const TLineSeg line = LineFromPoints(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(line.Vertical, segment.Vertical);
        EXPECT_EQ(line.VertX, segment.VertX);
        EXPECT_EQ(line.Slope, segment.Slope);
        EXPECT_EQ(line.Offset, segment.Offset);

        const TLineSeg between = SegmentBetween({c.x1, c.y1}, {c.x2, c.y2});
        EXPECT_EQ(between.X2, c.x2);
        EXPECT_EQ(between.Offset, segment.Offset);
    }
}

TEST(CollisionsLines, BuildsTheLineThroughAPointInADirection) {
    const TLineSeg vertical = LineThrough({7, 3}, true, 0.0f);
    EXPECT_TRUE(vertical.Vertical);
    EXPECT_EQ(vertical.VertX, 7.0f);

    // Offset is y - slope*x = 3 - (-0.5*4) = 5.
    const TLineSeg sloped = LineThrough({4, 3}, false, -0.5f);
    EXPECT_FALSE(sloped.Vertical);
    EXPECT_EQ(sloped.Slope, -0.5f);
    EXPECT_EQ(sloped.Offset, 5.0f);
}

struct TCrossCase {
    const char* name;
    TPoint a1, a2, b1, b2;
    std::optional<TPoint> expected;
};

TEST(CollisionsLines, IntersectSegments) {
    // Overlapping vertical segments and parallel sloped ones give no point. In "truncated toward
    // zero" the first segment has y = -1.5 at x = 3, which gives -1, not the -2 that flooring
    // would. In "y from the first segment" x = 2.25 is cut to 2. In "lines cross beyond the first
    // segment", y = x meets y = -x + 10 at (5,5), past that segment's end at x = 4.
    const TCrossCase cases[] = {
        {"both vertical", {3, 0}, {3, 10}, {3, 5}, {3, 20}, std::nullopt},
        {"parallel sloped", {0, 0}, {10, 10}, {0, 5}, {10, 15}, std::nullopt},
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TPoint{5, 5}},
        {"horizontal across vertical", {0, 5}, {10, 5}, {3, 0}, {3, 10}, TPoint{3, 5}},
        {"vertical across horizontal", {3, 0}, {3, 10}, {0, 5}, {10, 5}, TPoint{3, 5}},
        {"shared end point", {0, 0}, {5, 5}, {5, 5}, {10, 0}, TPoint{5, 5}},
        {"vertical first, beyond the second", {3, 0}, {3, 10}, {4, 4}, {10, 10}, std::nullopt},
        {"lines cross beyond the first segment", {0, 0}, {4, 4}, {0, 10}, {10, 0}, std::nullopt},
        {"truncated toward zero", {0, 0}, {10, -5}, {3, -10}, {3, 10}, TPoint{3, -1}},
        // The crossing's y comes from the first segment: -2.9999998 here.
        {"y from the first segment", {0, 0}, {3, -4}, {-6, -3}, {6, -3}, TPoint{2, -2}},
        // Only the axis chosen by the first segment is checked, for both segments.
        {"y outside the vertical second segment", {0, 5}, {10, 5}, {3, 20}, {3, 30}, TPoint{3, 5}},
        {"y outside the vertical first segment", {3, 20}, {3, 30}, {0, 5}, {10, 5}, std::nullopt},
    };
    for (const TCrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both segments come from SegmentBetween; the order of the two arguments matters, as the
        // last two rows show.
        EXPECT_EQ(IntersectSegments(SegmentBetween(c.a1, c.a2), SegmentBetween(c.b1, c.b2)),
                  c.expected);
    }
}

TEST(CollisionsLines, IntersectSegmentLineChecksOnlyTheSegment) {
    struct TCase {
        const char* name;
        TPoint s1, s2;
        TLineSeg line;
        std::optional<TPoint> expected;
    };
    // The line is unbounded, so only the segment's extent decides. The line through (50,-45) with
    // slope -1 is y = -x + 5; it meets y = x at 2.5, cut to (2,2). At x = 5, y = 2x - 3 gives 7
    // (inside 0..10) and y = 2x + 3 gives 13 (outside). In "y from the line" y is -3, unlike the
    // -2 that IntersectSegments gives for the same geometry.
    const TCase cases[] = {
        {"vertical line inside", {0, 0}, {10, 0}, LineThrough({4, 50}, true, 0.0f), TPoint{4, 0}},
        {"vertical line beyond", {0, 0}, {10, 0}, LineThrough({20, 0}, true, 0.0f), std::nullopt},
        {"line defined far away",
         {0, 0},
         {10, 10},
         LineThrough({50, -45}, false, -1.0f),
         TPoint{2, 2}},
        {"vertical segment inside",
         {5, 0},
         {5, 10},
         LineThrough({0, -3}, false, 2.0f),
         TPoint{5, 7}},
        {"vertical segment beyond",
         {5, 0},
         {5, 10},
         LineThrough({0, 3}, false, 2.0f),
         std::nullopt},
        {"both vertical", {5, 0}, {5, 10}, LineThrough({5, 0}, true, 0.0f), std::nullopt},
        {"parallel", {0, 0}, {10, 0}, LineThrough({0, 4}, false, 0.0f), std::nullopt},
        {"y from the line", {0, 0}, {3, -4}, LineThrough({-6, -3}, false, 0.0f), TPoint{2, -3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectSegmentLine(SegmentBetween(c.s1, c.s2), c.line), c.expected);
    }
}

TEST(CollisionsLines, StrictlyBetweenExcludesTheEndPoints) {
    struct TCase {
        TPoint s1, s2, point;
        bool expected;
    };
    // Only one axis is compared. A horizontal segment uses x, so (5,99) passes. A vertical one
    // uses y, so (100,5) passes. The sloped segment is also compared on x: (11,5) fails even
    // though 5 lies within 0..20. Both end points are excluded, whichever way the segment runs.
    const TCase cases[] = {
        {{0, 0}, {10, 0}, {5, 99}, true},   {{0, 0}, {10, 0}, {0, 0}, false},
        {{0, 0}, {10, 0}, {10, 0}, false},  {{10, 0}, {0, 0}, {5, 0}, true},
        {{3, 0}, {3, 10}, {100, 5}, true},  {{3, 10}, {3, 0}, {3, 10}, false},
        {{0, 0}, {10, 20}, {11, 5}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s1.x << "," << c.s1.y << " " << c.s2.x << "," << c.s2.y
                                        << " point " << c.point.x << "," << c.point.y);
        EXPECT_EQ(StrictlyBetween(c.point, SegmentBetween(c.s1, c.s2)), c.expected);
    }
}

TEST(CollisionsLines, PointDistanceAndSameDirection) {
    // (2,3) to (-1,-1) is dx -3 and dy -4, a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(PointDistance({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance({2, 3}, {-1, -1}), 5.0f);
    EXPECT_EQ(PointDistance({7, 7}, {7, 7}), 0.0f);

    struct TCase {
        const char* name;
        TLineSeg a, b;
        bool expected;
    };
    // Only the slope is compared, not where the line lies or which way it runs. (0,0)-(2,1) and
    // (10,0)-(14,2) both have slope 0.5, and horizontal segments drawn in opposite directions both
    // have slope 0.
    const TCase cases[] = {
        {"both vertical", MakeSegment(0, 0, 0, 5), MakeSegment(9, 9, 9, 1), true},
        {"one vertical", MakeSegment(0, 0, 0, 5), MakeSegment(0, 0, 5, 5), false},
        {"equal slopes", MakeSegment(0, 0, 2, 1), MakeSegment(10, 0, 14, 2), true},
        {"different slopes", MakeSegment(0, 0, 2, 1), MakeSegment(0, 0, 1, 2), false},
        {"horizontal both ways", MakeSegment(0, 0, 10, 0), MakeSegment(10, 5, 0, 5), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameDirection(c.a, c.b), c.expected);
    }
}

TEST(CollisionsSweep, BuildSweepDescribesTheMove) {
    struct TCase {
        const char* name;
        TCollisionBox start, end;
        bool vertical;
        float slope;
        int32_t maxPath, minPath;
        TCollisionBox extent;
    };
    // The slope is dy/dx of the move, so down right (30,10) and up left (-30,-10) both give 1/3.
    // The extent is the box that holds both boxes. The path indices follow the corner order of the
    // next test (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left). For down right, the line
    // y = x/3 + b through bottom-left (0,20) has b = 20, the greatest, and through top-right
    // (10,0) it has b = -10/3, the least. A move of zero is expected to count as vertical.
    const TCase cases[] = {
        {"down right", {0, 0, 10, 20}, {30, 10, 40, 30}, false, 1.0f / 3.0f, 3, 1, {0, 0, 40, 30}},
        {"up left", {30, 10, 40, 30}, {0, 0, 10, 20}, false, 1.0f / 3.0f, 3, 1, {0, 0, 40, 30}},
        {"up right", {0, 10, 10, 30}, {30, 0, 40, 20}, false, -1.0f / 3.0f, 2, 0, {0, 0, 40, 30}},
        {"right", {0, 0, 10, 20}, {5, 0, 15, 20}, false, 0.0f, 2, 0, {0, 0, 15, 20}},
        {"down", {0, 0, 10, 20}, {0, 5, 10, 25}, true, 0.0f, 1, 0, {0, 0, 10, 25}},
        {"no move", {0, 0, 10, 20}, {0, 0, 10, 20}, true, 0.0f, 1, 0, {0, 0, 10, 20}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSweptBox sweep = BuildSweep(c.start, c.end);
        EXPECT_EQ(sweep.StartBox, c.start);
        EXPECT_EQ(sweep.EndBox, c.end);
        EXPECT_EQ(sweep.Vertical, c.vertical);
        EXPECT_FLOAT_EQ(sweep.Slope, c.slope);
        EXPECT_EQ(sweep.MaxPath, c.maxPath);
        EXPECT_EQ(sweep.MinPath, c.minPath);
        EXPECT_EQ(sweep.Extent, c.extent);
    }
}

TEST(CollisionsSweep, PathsAndEdgesJoinTheCorners) {
    // Screen y grows downward, so the corners run clockwise from top-left; path i joins start
    // corner i to end corner i.
    const TCollisionBox start{0, 0, 10, 20};
    const TCollisionBox end{30, 10, 40, 30};
    const TSweptBox sweep = BuildSweep(start, end);
    const TPoint startCorners[] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    const TPoint endCorners[] = {{30, 10}, {40, 10}, {40, 30}, {30, 30}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The modulo closes the last edge from corner 3 back to corner 0.
        const int next = (i + 1) % 4;
        const auto ends = [](const TLineSeg& s) {
            return std::pair{TPoint{s.X1, s.Y1}, TPoint{s.X2, s.Y2}};
        };
        EXPECT_EQ(ends(sweep.Paths[i]), std::pair(startCorners[i], endCorners[i]));
        EXPECT_EQ(ends(sweep.StartEdges[i]), std::pair(startCorners[i], startCorners[next]));
        EXPECT_EQ(ends(sweep.EndEdges[i]), std::pair(endCorners[i], endCorners[next]));
    }
}

struct TSweepCase {
    const char* name;
    TCollisionBox start, end;
    TCollisionShape shape;
};

TEST(CollisionsSweep, ShapesOutOfReachAreNotHit) {
    // The diagonal extent is {0, 0, 110, 110}. A shape that only touches its border, such as x =
    // 110 or x = 0, is out of reach. A floor at y = 30 misses the fall to bottom 30, so Bottom is
    // exclusive. The corner triangle has an edge that crosses the extent, but it stays below the
    // bottom-left corner's path y = x + 10.
    const TCollisionBox box{0, 0, 10, 10};
    const TCollisionBox diagonalEnd{100, 100, 110, 110};
    const TCollisionBox fallEnd{0, 20, 10, 30};
    const TSweepCase cases[] = {
        {"empty shape", box, diagonalEnd, {}},
        {"right of the extent", box, diagonalEnd, {{110, -5}, {200, -5}, {200, 200}, {110, 200}}},
        {"left of the extent", box, diagonalEnd, {{-50, -5}, {0, -5}, {0, 200}, {-50, 200}}},
        {"above the extent", box, diagonalEnd, {{-5, -50}, {200, -50}, {200, 0}, {-5, 0}}},
        {"below the extent", box, diagonalEnd, {{-5, 110}, {200, 110}, {200, 150}, {-5, 150}}},
        {"floor at the exclusive bottom", box, fallEnd, {{-50, 30}, {50, 30}, {50, 60}, {-50, 60}}},
        {"in the empty corner of the extent", box, diagonalEnd, {{-10, 40}, {-20, 120}, {60, 120}}},
        // Only the start box's corner is cut: no point in the extent, no edge across the outer
        // corner paths or the end box.
        {"across the start box's corner only", box, diagonalEnd, {{-5, 8}, {8, -5}, {-20, -20}}},
    };
    for (const TSweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only Hit is checked for these rows.
        EXPECT_FALSE(SweepAgainstShape(BuildSweep(c.start, c.end), c.shape).Hit);
    }
}

TEST(CollisionsSweep, FindsTheNearestContact) {
    struct TCase {
        TSweepCase sweep;
        std::string sides;
        TPoint at;
        float distance;
    };
    // Distances follow the move. The floor at 40 is reached when bottom 20 has moved 20. The
    // block's corner (10,25) meets bottom 10 after 15. On the spike, (20,12) meets the right side
    // x = 10 after a diagonal move of (10,10), that is sqrt(200). On the slope, y = -x + 40 meets
    // the bottom-right corner's path y = 10 at x = 30, after 20, and that corner sets both R and
    // B.
    const TCase cases[] = {
        // Both bottom corners reach the floor together: the first one found stays.
        {{"falling onto a floor",
          {0, 0, 10, 20},
          {0, 30, 10, 50},
          {{-100, 40}, {100, 40}, {100, 90}, {-100, 90}}},
         "B",
         {10, 40},
         20.0f},
        {{"jumping into a ceiling",
          {0, 50, 10, 70},
          {0, 20, 10, 40},
          {{-100, 0}, {100, 0}, {100, 30}, {-100, 30}}},
         "T",
         {0, 30},
         20.0f},
        {{"moving right into a wall",
          {0, 0, 20, 10},
          {40, 0, 60, 10},
          {{50, -100}, {100, -100}, {100, 100}, {50, 100}}},
         "R",
         {50, 0},
         30.0f},
        {{"moving left into a wall",
          {80, 0, 100, 10},
          {30, 0, 50, 10},
          {{0, -100}, {40, -100}, {40, 100}, {0, 100}}},
         "L",
         {40, 0},
         40.0f},
        // The block's corner meets the bottom side; a corner of the box reaches the block's top
        // edge at the same distance later and does not replace it.
        {{"falling onto a block's corner",
          {0, 0, 20, 10},
          {0, 20, 20, 30},
          {{10, 25}, {100, 25}, {100, 60}, {10, 60}}},
         "B",
         {10, 25},
         15.0f},
        // The pole's upper end lies behind the box and is not tested against its sides.
        {{"pole reaching behind the box",
          {0, 0, 10, 10},
          {0, 20, 10, 30},
          {{4, -5}, {6, -5}, {6, 25}, {4, 25}}},
         "B",
         {6, 25},
         15.0f},
        {{"diagonal onto a spike",
          {0, 0, 10, 10},
          {20, 20, 30, 30},
          {{20, 12}, {40, 12}, {40, 40}}},
         "R",
         {20, 12},
         std::sqrt(200.0f)},
        {{"corner into a slope", {0, 0, 10, 10}, {40, 0, 50, 10}, {{20, 20}, {50, -10}, {50, 20}}},
         "RB",
         {30, 10},
         20.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.sweep.name);
        const TContact contact =
            SweepAgainstShape(BuildSweep(c.sweep.start, c.sweep.end), c.sweep.shape);
        ASSERT_TRUE(contact.Hit);
        EXPECT_EQ(SidesOf(contact), c.sides);
        // The extra parentheses stop the comma in the braced point from splitting the macro's
        // arguments.
        EXPECT_EQ((TPoint{contact.X, contact.Y}), c.at);
        // FLOAT_EQ allows for rounding, as in the sqrt(200) row.
        EXPECT_FLOAT_EQ(contact.Distance, c.distance);
    }
}

} // namespace
