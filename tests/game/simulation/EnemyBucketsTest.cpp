/*
 * Checks the enemy index against a brute-force sweep. Six hundred standing enemies of three sizes
 * are scattered over a wide strip; one kind has its sprite's left and right x swapped. The index
 * is built once, then 1500 random moves of an 8 x 8 box are swept. Every enemy whose box a sweep
 * hits must be among the indices EnemiesNear returns for the sweep's extent, and that list must be
 * ascending and free of repeats.
 */
#include "CombatWorld.h"

#include "game/simulation/Enemies.h"
#include "game/simulation/EnemyBuckets.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>

namespace {

class EnemyBucketsTest : public CombatWorld {};

// Lists the box's corners in order around it, starting at the top left, as the shape
// SweepAgainstShape is tested against.
std::array<TPoint, 4> Corners(const TCollisionBox& box) {
    return {TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top}, TPoint{box.Right, box.Bottom},
            TPoint{box.Left, box.Bottom}};
}

// Every enemy that a move touches is among the enemies near it, and they come in list order.
TEST_F(EnemyBucketsTest, EveryEnemyAMoveTouchesIsNearItInListOrder) {
    // A fixed seed gives the same enemies and moves on every run, so a failing move number can be
    // replayed.
    std::mt19937 random(3);
    TSrcEnnemy* small = AddEnemySource({{.Speed = 0}}, 12);
    TSrcEnnemy* large = AddEnemySource({{.Speed = 0}}, 300);
    TSrcEnnemy* reversed = AddEnemySource({{.Speed = 0}}, 20);
    // Puts this sprite's left x past its right x, so the index also meets a box given with
    // inverted edges.
    std::swap(reversed->Sprites[0]->TopLeftX, reversed->Sprites[0]->BottomRightX);
    const std::array<TSrcEnnemy*, 3> kinds{small, large, reversed};
    for (int i = 0; i < 600; ++i) {
        TEnnemy* enemy =
            AddEnemy(kinds[random() % kinds.size()], static_cast<float>(random() % 20000) - 500,
                     static_cast<float>(random() % 700) - 50);
        enemy->Movement = enemy->Source->Movements[0].get();
    }
    AddEnemy(AddEnemySource({}), 100, 100); // no movement, no box
    BuildEnemyBuckets(*Playfield);
    const auto& enemies = Playfield->Ennemies;
    int touched = 0;
    for (int k = 0; k < 1500; ++k) {
        // Move starts range wider than the enemies do, so some sweeps lie where no enemy stands.
        const int x = static_cast<int>(random() % 21000) - 1000;
        const int y = static_cast<int>(random() % 800) - 100;
        const int dx = static_cast<int>(random() % 400) - 200;
        const int dy = static_cast<int>(random() % 400) - 200;
        const TSweptBox sweep = BuildSweep(TCollisionBox{x, y, x + 8, y + 8},
                                           TCollisionBox{x + dx, y + dy, x + dx + 8, y + dy + 8});
        const std::span<const std::uint32_t> near = EnemiesNear(sweep.Extent);
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
        const std::set<std::uint32_t> nearSet(near.begin(), near.end());
        EXPECT_EQ(nearSet.size(), near.size());
        for (std::uint32_t i = 0; i < enemies.size(); ++i) {
            const std::optional<TCollisionBox> box = EnemyBox(*enemies[i]);
            if (box && SweepAgainstShape(sweep, Corners(*box)).Hit) {
                ++touched;
                EXPECT_TRUE(nearSet.contains(i)) << "enemy " << i << ", move " << k;
            }
        }
    }
    // Proves the moves hit enough enemies for the containment check above to mean something.
    EXPECT_GT(touched, 100);
}

} // namespace
