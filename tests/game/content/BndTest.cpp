/*
 * Tests for the bound reader and the placement helpers. LoadBound reads one "x,y" point per
 * non-empty line into a named shape and reports a malformed line by file and line. PlaceBound
 * appends one placement per row down the level and loads each base name's shape into Bounds only
 * once. AddBorderBars appends four bars around the level without adding them to Bounds. The tests
 * share the PlacedBounds and Bounds lists, so each case clears PlacedBounds first.
 */
#include "support/ContentFixture.h"

#include "game/content/Bnd.h"
#include "shared/content/ContentError.h"

namespace {

class BndTest : public ContentTest {};

TEST_F(BndTest, ReadsOnePointALineSkippingEmptyLines) {
    // The empty line is skipped and the leading '+' in "+3" is accepted, which gives three points.
    Write("bnd/slope.bnd", {"0,50", "", "100,-2", "+3,0"});
    const auto bound = LoadBound("slope");
    EXPECT_EQ(bound->Name, "slope");
    EXPECT_EQ(bound->Points, (TCollisionShape{{0, 50}, {100, -2}, {3, 0}}));
}

TEST_F(BndTest, MalformedLinesNameTheFileAndLine) {
    // These are a blank instead of a comma, a non-number, three fields and a missing y. Each is
    // refused.
    const struct { const char* Line; } cases[] = {{"0 50"}, {"x,1"}, {"1,2,3"}, {"1,"}};
    for (const auto& c : cases) {
        Write("bnd/bad.bnd", {"0,0", c.Line});
        try {
            LoadBound("bad");
            ADD_FAILURE() << c.Line;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file, AppDir + "data/bnd/bad.bnd");
            EXPECT_EQ(error.line, 2) << c.Line;
        }
    }
    // A file that does not exist also throws ContentError.
    EXPECT_THROW(LoadBound("missing"), ContentError);
}

TEST_F(BndTest, PlacementsRepeatDownwardsAndShareOneShape) {
    Write("bnd/block.bnd", {"0,0", "50,0", "50,50"});
    // This file backs the "ab" case below. A source shorter than four characters gives the empty
    // base name, so ".bnd" is read.
    Write("bnd/.bnd", {"1,1"});
    const struct {
        const char* Source;
        int Left;
        int Top;
        int Down;
        // Down gives Down + 1 rows 50 apart. For example, Top 400 with Down 2 gives 400, 450 and
        // 500. Down 0 gives one row and Down -1 gives none.
        std::vector<int> Ys;
    } cases[] = {
        {"block.bmp", 10, 400, 2, {400, 450, 500}},
        {"block.bmp", 20, 0, 0, {0}},
        {"block.bmp", 30, 0, -1, {}},
        {"ab", 40, 7, 0, {7}}, // fewer than four characters: the empty base name
    };
    for (const auto& c : cases) {
        // PlaceBound only appends, so the list is emptied before each case to count that case
        // alone.
        PlacedBounds.clear();
        PlaceBound(c.Source, c.Left, c.Top, c.Down);
        ASSERT_EQ(PlacedBounds.size(), c.Ys.size()) << c.Source;
        for (size_t k = 0; k < c.Ys.size(); ++k) {
            EXPECT_EQ(PlacedBounds[k].X, c.Left);
            EXPECT_EQ(PlacedBounds[k].Y, c.Ys[k]);
        }
    }
    // Three placements of "block.bmp" share one loaded shape. The "ab" case adds the unnamed
    // shape, so there are two entries in all.
    ASSERT_EQ(Bounds.size(), 2u);
    EXPECT_EQ(Bounds[0]->Name, "block");
    EXPECT_EQ(Bounds[1]->Name, "");
    EXPECT_EQ(GetBound("block"), Bounds[0].get());
}

TEST_F(BndTest, BorderBarsEncloseTheLevel) {
    // This existing placement shows that the bars are appended after it rather than replacing the
    // list.
    PlacedBounds.push_back({nullptr, 1, 1});
    AddBorderBars(800, 600);
    ASSERT_EQ(PlacedBounds.size(), 5u);
    // The bars are 50 thick and reach 50 past each side. The width is 800 + 2 × 50 = 900 and the
    // height is 600 + 2 × 50 = 700.
    const TCollisionShape horizontal{{0, 0}, {900, 0}, {900, 50}, {0, 50}};
    const TCollisionShape vertical{{0, 0}, {50, 0}, {50, 700}, {0, 700}};
    const struct {
        const char* Name;
        const TCollisionShape& Shape;
        int X;
        int Y;
    } expected[] = {{"_?VertBar", vertical, 800, -50},   // right wall
                    {"_?HorBar", horizontal, -50, 600},  // floor: its top edge at y = 600
                    {"_?VertBar", vertical, -50, -50},   // left wall
                    {"_?HorBar", horizontal, -50, -50}}; // top wall
    // k + 1 skips the placement pushed before AddBorderBars.
    for (size_t k = 0; k < 4; ++k) {
        const TBoundPlacement& placed = PlacedBounds[k + 1];
        EXPECT_EQ(placed.Bound->Name, expected[k].Name) << k;
        EXPECT_EQ(placed.Bound->Points, expected[k].Shape) << k;
        EXPECT_EQ(placed.X, expected[k].X) << k;
        EXPECT_EQ(placed.Y, expected[k].Y) << k;
    }
    EXPECT_TRUE(Bounds.empty());
    // Empties the shared list so that no bar placement is left for the next test.
    PlacedBounds.clear();
}

} // namespace
