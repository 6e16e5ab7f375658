/*
 * Checks that the shape index narrows placed bounds without changing results. ShapesNear, and
 * ShapesNearFromTop ordered by least contact height, must offer every shape a swept box can hit,
 * compared with a plain pass over PlacedBounds. Narrowing happens only between BeginShapeIndex and
 * EndShapeIndex, which build and drop a grid from PlacedBounds as it stands at that moment. The
 * tests therefore also cover placements moved between frames and a level cleared during a frame.
 */
#include "game/state/ShapeIndex.h"
#include "game/content/Bnd.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/GlobalVar.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Placements of a few shapes scattered over a wide level, and the hits of swept boxes against
// them: narrowing must give the same hits in the same order as the whole list.
class ShapeIndexTest : public testing::Test {
  protected:
    // Seed 7 fixes 400 placements spread over x -500..15499 and y -100..799. They are drawn from
    // four shapes: a wide plank, a tall pillar, a triangle and an empty shape. The last placement
    // has no shape at all, so both edge cases appear in every list.
    void SetUp() override {
        PlacedBounds.clear();
        std::mt19937 random(7);
        shapes_.push_back(Shape({{0, 0}, {120, 0}, {120, 20}, {0, 20}}));
        shapes_.push_back(Shape({{0, 0}, {40, 0}, {40, 300}, {0, 300}}));
        shapes_.push_back(Shape({{0, 60}, {60, 0}, {60, 60}}));
        shapes_.push_back(Shape({}));
        for (int i = 0; i < 400; ++i) {
            PlacedBounds.push_back({shapes_[random() % shapes_.size()].get(),
                                    static_cast<int>(random() % 16000) - 500,
                                    static_cast<int>(random() % 900) - 100});
        }
        PlacedBounds.push_back({nullptr, 10, 10});
    }
    // Ends any frame a test left open before the placements are dropped.
    void TearDown() override {
        EndShapeIndex();
        PlacedBounds.clear();
    }

    static std::unique_ptr<TBound> Shape(TCollisionShape points) {
        auto bound = std::make_unique<TBound>();
        bound->Points = std::move(points);
        return bound;
    }

    // Index in PlacedBounds and contact of every hit, in the order ShapesNear gives them.
    static std::vector<std::pair<size_t, TContact>> Hits(const TSweptBox& sweep) {
        std::vector<std::pair<size_t, TContact>> hits;
        for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
            const TContact contact = SweepAgainstPlacement(sweep, placement);
            if (contact.Hit) {
                // The index comes from a pointer difference, which holds only because ShapesNear
                // yields references into PlacedBounds itself.
                hits.emplace_back(static_cast<size_t>(&placement - PlacedBounds.data()), contact);
            }
        }
        return hits;
    }

    std::vector<std::unique_ptr<TBound>> shapes_;
};

// Compares every field of two contacts, so narrowing must give identical contacts, not merely the
// same hit flags.
bool SameContact(const TContact& a, const TContact& b) {
    return a.X == b.X && a.Y == b.Y && a.Distance == b.Distance && a.LeftSide == b.LeftSide &&
           a.RightSide == b.RightSide && a.TopSide == b.TopSide && a.BottomSide == b.BottomSide;
}

TEST_F(ShapeIndexTest, NarrowingKeepsEveryHitInListOrder) {
    std::mt19937 random(11);
    int hitsSeen = 0;
    for (int i = 0; i < 2000; ++i) {
        const int x = static_cast<int>(random() % 16000) - 600;
        const int y = static_cast<int>(random() % 900) - 150;
        const int w = 10 + static_cast<int>(random() % 60);
        const int h = 10 + static_cast<int>(random() % 90);
        const int dx = static_cast<int>(random() % 1200) - 600;
        // Every fifth sweep falls 900 pixels, which crosses the whole vertical spread of the
        // placements.
        const int dy = i % 5 == 0 ? 900 : static_cast<int>(random() % 600) - 300;
        const TSweptBox sweep = BuildSweep(TCollisionBox{x, y, x + w, y + h},
                                           TCollisionBox{x + dx, y + dy, x + w + dx, y + h + dy});
        // Outside a frame, ShapesNear offers every placement, so this list is the reference.
        const auto whole = Hits(sweep);
        BeginShapeIndex();
        // Fewer shapes offered than placed shows that the grid really narrowed.
        EXPECT_LT(ShapesNear(sweep.Extent).Count(), PlacedBounds.size());
        const auto narrowed = Hits(sweep);
        EndShapeIndex();
        ASSERT_EQ(narrowed.size(), whole.size()) << "sweep " << i;
        for (size_t k = 0; k < whole.size(); ++k) {
            EXPECT_EQ(narrowed[k].first, whole[k].first);
            EXPECT_TRUE(SameContact(narrowed[k].second, whole[k].second));
        }
        hitsSeen += static_cast<int>(whole.size());
    }
    EXPECT_GT(hitsSeen, 100) << "the sweeps must meet shapes for the comparison to mean much";
}

// A search for the highest contact may stop at the first shape whose bound lies below what it
// found: no contact lies above its shape's bound, in a frame or outside one.
TEST_F(ShapeIndexTest, NoContactLiesAboveItsShapesBoundFromTheTop) {
    // Placed at x 1000000, outside the random spread; every tenth sweep starts near it, so large
    // coordinates are exercised.
    PlacedBounds.push_back({shapes_[2].get(), 1000000, 20}); // a slope far from the origin
    std::mt19937 random(5);
    int contacts = 0;
    for (const bool inFrame : {false, true}) {
        if (inFrame) {
            BeginShapeIndex();
        }
        for (int i = 0; i < 1500; ++i) {
            const int x = i % 10 == 0 ? 999990 + static_cast<int>(random() % 60)
                                      : static_cast<int>(random() % 16000) - 600;
            const int y = static_cast<int>(random() % 900) - 150;
            const int w = 10 + static_cast<int>(random() % 60);
            const int h = 10 + static_cast<int>(random() % 90);
            // Each sweep drops straight down to y 900, as a search for ground would.
            const TSweptBox sweep = BuildSweep(TCollisionBox{x, y, x + w, y + h},
                                               TCollisionBox{x, 900, x + w, 900 + h});
            std::int64_t previous = INT64_MIN;
            size_t offered = 0;
            for (const TShapeFromTop& shape : ShapesNearFromTop(sweep.Extent)) {
                // Shapes must come in nondecreasing LeastContactY, which lets a search stop early.
                ASSERT_GE(shape.LeastContactY, previous);
                previous = shape.LeastContactY;
                ++offered;
                const TContact contact = SweepAgainstPlacement(sweep, *shape.Placement);
                if (contact.Hit) {
                    EXPECT_GE(contact.Y, shape.LeastContactY);
                    ++contacts;
                }
            }
            size_t hits = 0;
            for (const TBoundPlacement& placement : PlacedBounds) {
                hits += SweepAgainstPlacement(sweep, placement).Hit ? 1 : 0;
            }
            // The offered list may include misses, but it must hold at least as many shapes as
            // there are hits among all placements.
            EXPECT_GE(offered, hits) << "sweep " << i;
        }
        EndShapeIndex();
    }
    EXPECT_GT(contacts, 200);
}

TEST_F(ShapeIndexTest, GridFollowsPlacementsChangedBetweenFrames) {
    // x 20000 lies beyond every random placement, which reach at most 15499 plus a 120-pixel
    // plank, so the first frame finds nothing.
    const TSweptBox sweep =
        BuildSweep(TCollisionBox{20000, 0, 20010, 10}, TCollisionBox{20000, 50, 20010, 60});
    BeginShapeIndex();
    EXPECT_TRUE(Hits(sweep).empty());
    EndShapeIndex();
    // Moving placement 3 between frames puts a plank at 19990..20110, with its top at 30, under
    // the falling box. The new frame must see it, and the box's bottom side meets the plank's top.
    PlacedBounds[3].X = 19990;
    PlacedBounds[3].Y = 30;
    PlacedBounds[3].Bound = shapes_[0].get();
    BeginShapeIndex();
    const auto hits = Hits(sweep);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, 3u);
    EXPECT_TRUE(hits[0].second.BottomSide);
}

TEST_F(ShapeIndexTest, OutsideAFrameEveryPlacementIsOffered) {
    const TCollisionBox anywhere{0, 0, 1, 1};
    EXPECT_EQ(ShapesNear(anywhere).Count(), PlacedBounds.size());
    HeadlessGame game;
    BeginShapeIndex();
    ClearLevel(); // a level change in the middle of a frame
    PlacedBounds.push_back({shapes_[0].get(), 5000, 5000});
    // After the clear, only the pushed placement exists. A count of 1 therefore shows that the
    // grid built for the old level is not used.
    EXPECT_EQ(ShapesNear(anywhere).Count(), 1u);
}

} // namespace
