#include "CombatWorld.h"

#include "game/simulation/Enemies.h"
#include "game/simulation/PlayerPhysics.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kFloorTop = 500;
constexpr int kHillLeft = 200;
constexpr int kHillHeight = 100;
constexpr int kHillTopWidth = 100;

// A floor whose top is at y = 500 and the three speed classes of a 40 x 50 player that walks
// both ways, jumps and falls.
class SlopeTest : public CombatWorld {
  protected:
    SlopeTest() {
        Playfield->LevelWidth = 3000;
        AddBlock(-100, kFloorTop, 3200, 50);
        AddMovement({});
        for (const int direction : {1, -1}) {
            for (const int speed : {100, 200, 300}) {
                AddMovement({.Speed = speed, .Direction = direction});
            }
        }
        AddMovement({.Jump = 400});
        AddMovement({.Down = true});
    }

    // A hill on the floor from x = 200: up at the given angle, 100 pixels high, a flat top
    // 100 wide, and down at the same angle. Its right foot's x.
    int AddHill(double degrees) {
        const auto run = static_cast<int>(
            std::lround(kHillHeight / std::tan(degrees * std::numbers::pi / 180.0)));
        AddShape({{0, kHillHeight},
                  {run, 0},
                  {run + kHillTopWidth, 0},
                  {2 * run + kHillTopWidth, kHillHeight}},
                 kHillLeft, kFloorTop - kHillHeight);
        return kHillLeft + 2 * run + kHillTopWidth;
    }

    TCollisionBox Box() const { return CollisionBox(PlayerSprite(*player), player->X, player->Y); }
};

struct SpeedClass {
    TestAction key; // held with the direction; kRight for none
    float speed;
};

constexpr SpeedClass kClasses[] = {{kSlow, 100}, {kRight, 200}, {kRun, 300}};

// Up and down a hill at each speed class, both ways: the player keeps its speed, stays on the
// ground in every frame without falling, never sinks into the hill and gets over its top.
TEST_F(SlopeTest, WalksUpAndDownSlopesOfUpTo45Degrees) {
    for (const double degrees : {10.0, 30.0, 45.0}) {
        for (const SpeedClass& c : kClasses) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees at " << c.speed);
            PlacedBounds.resize(1);
            const int hillRight = AddHill(degrees);
            Start(100, kFloorTop - 50);
            for (const auto& [direction, goal] :
                 {std::pair{kRight, hillRight + 20}, std::pair{kLeft, kHillLeft - 100}}) {
                Hold(direction);
                Hold(c.key);
                int highest = kFloorTop;
                for (int frame = 0; frame < 1000; ++frame) {
                    Frame();
                    const TCollisionBox box = Box();
                    highest = std::min(highest, box.Bottom);
                    ASSERT_TRUE(frame == 0 || std::fabs(player->SpeedX) == c.speed)
                        << "frame " << frame;
                    ASSERT_FALSE(player->Falling) << "frame " << frame;
                    ASSERT_EQ(player->SpeedY, 0) << "frame " << frame;
                    ASSERT_TRUE(StandsOnBounds(box)) << "frame " << frame;
                    ASSERT_FALSE(OverlapsBounds(box)) << "frame " << frame;
                    if (direction == kRight ? box.Left > goal : box.Right < goal) {
                        break;
                    }
                }
                EXPECT_EQ(highest, kFloorTop - kHillHeight);
                EXPECT_EQ(Box().Bottom, kFloorTop);
                Hold(direction, false);
                Hold(c.key, false);
            }
        }
    }
}

// A steeper edge and a step, however low, stay walls: the player stops at their foot.
TEST_F(SlopeTest, SteepEdgesAndStepsStopThePlayer) {
    struct Case {
        const char* what;
        TCollisionShape shape; // placed at x = 200 on the floor, 100 pixels high at most
        int stopsAt;           // the box's right edge
    };
    const Case cases[] = {
        {"60 degrees", {{0, 100}, {58, 0}, {158, 0}, {158, 100}}, 200},
        {"step of 20", {{0, 80}, {300, 80}, {300, 100}, {0, 100}}, 200},
        {"step of 3", {{0, 97}, {300, 97}, {300, 100}, {0, 100}}, 200},
    };
    for (const Case& c : cases) {
        for (const SpeedClass& speed : kClasses) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << speed.speed);
            PlacedBounds.resize(1);
            AddShape(c.shape, kHillLeft, kFloorTop - kHillHeight);
            Start(100, kFloorTop - 50);
            Hold(kRight);
            Hold(speed.key);
            Frames(60);
            EXPECT_EQ(Box().Right, c.stopsAt);
            EXPECT_EQ(Box().Bottom, kFloorTop);
            EXPECT_EQ(player->SpeedX, 0);
            Hold(kRight, false);
            Hold(speed.key, false);
        }
    }
}

// A hill of three stacked slopes, each on the block under the next: a player dropped onto it
// anywhere, walking either way at each speed class, is never held in the air.
TEST_F(SlopeTest, NeverHeldInTheAirOverStackedSlopes) {
    for (int step = 0; step < 3; ++step) {
        const int left = kHillLeft + 100 * step;
        const int foot = kFloorTop - 50 * step;
        AddBlock(left, foot, 100, 50 * step + 1);
        AddShape({{0, 50}, {100, 0}, {100, 50}}, left, foot - 50);
    }
    AddBlock(kHillLeft + 300, kFloorTop - 150, 300, 151);
    for (int x = kHillLeft - 20; x < kHillLeft + 320; x += 7) {
        for (const SpeedClass& c : kClasses) {
            for (const TestAction direction : {kRight, kLeft}) {
                SCOPED_TRACE(testing::Message() << "x " << x << " at " << c.speed);
                Start(static_cast<float>(x), kFloorTop - 300);
                Hold(direction);
                Hold(c.key);
                int still = 0;
                for (int frame = 0; frame < 120 && still < 50; ++frame) {
                    const float before = player->Y;
                    Frame();
                    still = player->Falling && player->Y == before ? still + 1 : 0;
                }
                EXPECT_LT(still, 50) << "held at (" << player->X << ", " << player->Y << ")";
                Hold(direction, false);
                Hold(c.key, false);
            }
        }
    }
}

// An enemy walks over a hill both ways, up one side and down the other to the floor beyond,
// instead of turning round at a foot; a drop from a ledge still turns it.
TEST_F(SlopeTest, EnemyWalksOverAHill) {
    for (const double degrees : {10.0, 30.0, 45.0}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        PlacedBounds.resize(1);
        const int hillRight = AddHill(degrees);
        TEnnemy* enemy = AddEnemy(
            AddEnemySource({{.Speed = 100, .Direction = 1}, {.Speed = 100, .Direction = -1}}), 100,
            kFloorTop - 20, 5000);
        for (const auto& [walk, goal] : {std::pair{1, hillRight + 40}, std::pair{-1, 100}}) {
            enemy->Walk = walk;
            enemy->HomeX = goal;
            float highest = enemy->Y;
            for (int frame = 0; frame < 1000 && (walk == 1 ? enemy->X < goal : enemy->X > goal);
                 ++frame) {
                Tick();
                UpdateEnemy(*Playfield, *enemy);
                ASSERT_EQ(enemy->Walk, walk) << "frame " << frame;
                highest = std::min(highest, enemy->Y);
            }
            EXPECT_EQ(walk == 1 ? enemy->X >= goal : enemy->X <= goal, true);
            EXPECT_EQ(highest, kFloorTop - kHillHeight - 20);
            EXPECT_EQ(enemy->Y, kFloorTop - 20);
        }
    }
}

// At the edge of a ledge above the floor the enemy turns round rather than walk off.
TEST_F(SlopeTest, EnemyTurnsAtALedgeBesideAHill) {
    AddHill(30);
    AddBlock(1200, kFloorTop - 60, 200, 60);
    TEnnemy* enemy =
        AddEnemy(AddEnemySource({{.Speed = 100, .Direction = 1}, {.Speed = 100, .Direction = -1}}),
                 1300, kFloorTop - 80);
    enemy->Walk = 1;
    for (int frame = 0; frame < 100; ++frame) {
        Tick();
        UpdateEnemy(*Playfield, *enemy);
    }
    EXPECT_LE(enemy->X + 20, 1400);
    EXPECT_EQ(enemy->Y, kFloorTop - 80);
}

} // namespace
