#include "game/state/ObjectIndex.h"
#include "game/content/Elts.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/WobObject.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Objects scattered over a wide level in layer 2, of a still element 40 pixels wide and an
// animated one whose frames are 90 wide in a picture 40 wide; every query must give, in list
// order, each object whose picture reaches across the queried span, and no object that lies
// further than a column (256 pixels) beside it.
class ObjectIndexTest : public testing::Test {
  protected:
    HeadlessGame game;
};

TEST_F(ObjectIndexTest, GivesInListOrderTheObjectsAcrossASpanAndNoFarOne) {
    TWobElement* still = NewElement();
    still->PictureWidth = 40;
    TWobElement* animated = NewElement();
    animated->PictureWidth = 40;
    animated->Animated = true;
    animated->FrameWidth = 90;
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        TWobObject* object = NewObject(2);
        object->EltIndex = (i % 3 == 0 ? animated : still)->Index;
        object->X = static_cast<int>(random() % 20000) - 700;
    }
    const auto width = [&](const TWobObject& o) { return o.EltIndex == animated->Index ? 90 : 40; };
    struct Case {
        int left, right;
    };
    const Case cases[] = {{0, 800},       {-2000, -1000}, {-700, 100}, {5120, 5920},
                          {19000, 19800}, {30000, 30800}, {255, 257}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " to " << c.right);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t i = 0; i < Playfield->Layers[1].size(); ++i) {
            const TWobObject& o = *Playfield->Layers[1][i];
            if (o.X < c.right && o.X + width(o) > c.left) {
                expected.push_back(i);
            }
        }
        const std::span<const std::uint32_t> got = ObjectsAcross(2, c.left, c.right);
        const std::vector<std::uint32_t> picked(got.begin(), got.end());
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
        EXPECT_TRUE(std::includes(picked.begin(), picked.end(), expected.begin(), expected.end()));
        for (const std::uint32_t i : picked) {
            const TWobObject& o = *Playfield->Layers[1][i];
            EXPECT_TRUE(o.X < c.right + 256 && o.X + width(o) > c.left - 256) << "object " << i;
        }
    }
    EXPECT_TRUE(ObjectsAcross(1, 0, 800).empty());

    // An object added during the level is found at once.
    TWobObject* added = NewObject(2);
    added->EltIndex = still->Index;
    added->X = 50000;
    const std::span<const std::uint32_t> far = ObjectsAcross(2, 49990, 50010);
    ASSERT_EQ(far.size(), 1U);
    EXPECT_EQ(Playfield->Layers[1][far[0]].get(), added);
}

} // namespace
