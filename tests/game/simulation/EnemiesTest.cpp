/*
 * Exercises the enemy routines directly on a CombatWorld. Each test lays floors and walls with
 * AddBlock, builds descriptions and enemies, and calls UpdateEnemy or DrawEnemy itself instead of
 * running frames. It then checks the chosen movement, position, walking way, the player's life,
 * projectiles in flight, counted sounds, log text and back-buffer pixels. Time-dependent rules
 * such as contact protection, firing intervals and sleeping are driven by Tick, and the fixed
 * frame length turns speeds into whole-pixel steps.
 */
#include "CombatWorld.h"

#include "game/content/Bnd.h"
#include "game/drawing/WorldDrawing.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "platform/Display.h"

#include <optional>
#include <vector>

namespace {

constexpr platform::Rgb kRed{255, 0, 0};

class EnemiesTest : public CombatWorld {
  protected:
    // Fixing the frame at 0.02 s makes a speed of 100 move exactly 2 pixels per UpdateEnemy call.
    // The walking tests depend on this, for example 300 becoming 298.
    EnemiesTest() { Playfield->FrameSeconds = 0.02f; }
};

TEST_F(EnemiesTest, MovementFitsByDirectionAndLifeAndTheSlowestIsChosen) {
    TSrcEnnemy* kind = AddEnemySource({
        {.Speed = 80, .Direction = 1, .MinLife = 1, .MaxLife = 5},
        {.Speed = 40, .Direction = 1, .MinLife = 1, .MaxLife = 5},
        {.Speed = 40, .Direction = 1, .MinLife = 2, .MaxLife = 5},
        {.Speed = 0, .Direction = 0, .MinLife = 0, .MaxLife = 0},
        {.Speed = 30, .Direction = -1, .MinLife = 7, .MaxLife = -1}, // any life, whatever its min
        {.Speed = 10, .Direction = 0, .MinLife = -1, .MaxLife = 9},
    });
    TEnnemy* enemy = AddEnemy(kind, 100, 100);
    struct Case {
        int life;
        int direction;
        int expected; // index of the movement, -1 for none
    };
    // For life 3 and direction 1, movements 0, 1 and 2 all fit, with speeds 80, 40 and 40. The
    // expected 1 shows that the earlier of two equally slow movements wins. Life -5 still picks
    // movement 5, so a MinLife of -1 sets no lower bound, just as a MaxLife of -1 sets no upper
    // one for movement 4.
    const Case cases[] = {
        {3, 1, 1},   {1, 1, 1},  {6, 1, -1},  {0, 0, 3},  {1, 0, 5},
        {10, 0, -1}, {0, -1, 4}, {99, -1, 4}, {-5, 0, 5},
    };
    for (const Case& c : cases) {
        enemy->Life = c.life;
        SCOPED_TRACE(testing::Message() << "life " << c.life << ", direction " << c.direction);
        // HasEnemyMovement must agree with FindEnemyMovement returning a non-null movement, in
        // every case.
        EXPECT_EQ(HasEnemyMovement(*enemy, c.direction), c.expected != -1);
        const TMovement* expected =
            c.expected == -1 ? nullptr : kind->Movements[static_cast<size_t>(c.expected)].get();
        EXPECT_EQ(FindEnemyMovement(*enemy, c.direction), expected);
    }
}

TEST_F(EnemiesTest, StandsOnTheFirstSurfaceBelowOrOnTheLevelsBottom) {
    struct Case {
        std::vector<int> floors; // tops of floors across the level
        float startY;
        float expectedY;
    };
    // The sprite is 20 pixels high, so standing on a floor top of 400 gives Y = 380. With no floor
    // at all, the box's bottom settles at 600 (580 + 20).
    const Case cases[] = {
        {{400}, 100, 380},
        {{400}, 380, 380},
        {{300, 400}, 100, 280},
        {{}, 100, 580},
    };
    for (const Case& c : cases) {
        // Floors from earlier cases are cleared. Earlier enemies stay in Playfield but are never
        // updated again.
        PlacedBounds.clear();
        for (const int top : c.floors) {
            AddBlock(0, top, 800, 50);
        }
        TEnnemy* enemy = AddEnemy(AddEnemySource({{.Speed = 0}}), 100, c.startY);
        UpdateEnemy(*Playfield, *enemy);
        EXPECT_EQ(enemy->Y, c.expectedY) << "from " << c.startY;
    }
}

TEST_F(EnemiesTest, BeyondItsRangeItWalksBackHome) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind =
        AddEnemySource({{.Speed = 100, .Direction = 1}, {.Speed = 100, .Direction = -1}});
    struct Case {
        float x;
        int walk;
        int expectedWalk;
    };
    // Home at 100, range 50.
    const Case cases[] = {{160, 1, -1}, {40, -1, 1}, {140, 1, 1}, {60, -1, -1}, {100, 0, -1}};
    for (const Case& c : cases) {
        // Each case places a fresh enemy, so a walking way or movement left over from an earlier
        // case cannot leak into the next.
        TEnnemy* enemy = AddEnemy(kind, 100, 380, 50);
        enemy->X = c.x;
        enemy->Walk = c.walk;
        UpdateEnemy(*Playfield, *enemy);
        EXPECT_EQ(enemy->Walk, c.expectedWalk) << "at " << c.x;
        EXPECT_FLOAT_EQ(enemy->X, c.x + 2.0f * static_cast<float>(c.expectedWalk));
        EXPECT_EQ(enemy->Movement->Direction, c.expectedWalk);
    }
}

TEST_F(EnemiesTest, WalksLeftWithItsOnlyRightFacingMovement) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 100, .Direction = 1}});
    TEnnemy* enemy = AddEnemy(kind, 300, 380);
    enemy->Walk = -1;
    // With no left-facing movement, the enemy still walks left at speed 100 using its only
    // movement, and moves 2 pixels.
    UpdateEnemy(*Playfield, *enemy);
    EXPECT_FALSE(HasEnemyMovement(*enemy, -1));
    EXPECT_EQ(enemy->Movement, kind->Movements[0].get());
    EXPECT_EQ(enemy->Walk, -1);
    EXPECT_FLOAT_EQ(enemy->X, 298.0f);
}

TEST_F(EnemiesTest, TurnsBackAtTheEndOfAPlatformAndAtAWall) {
    struct Case {
        const char* what;
        int blockLeft, blockTop, blockWidth, blockHeight;
        float limit; // the box's right edge never passes it
    };
    // A platform ending at x = 200; a floor with a wall from x = 300.
    const Case cases[] = {{"ledge", 0, 400, 200, 50, 202}, {"wall", 300, 300, 20, 100, 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedBounds.clear();
        AddBlock(c.blockLeft, c.blockTop, c.blockWidth, c.blockHeight);
        AddBlock(0, 400, 200, 50);
        if (c.blockLeft == 300) {
            AddBlock(200, 400, 600, 50);
        }
        TEnnemy* enemy = AddEnemy(
            AddEnemySource({{.Speed = 100, .Direction = 1}, {.Speed = 100, .Direction = -1}}), 150,
            380);
        enemy->Walk = 1;
        float before = enemy->X;
        // The loop stops in the frame the enemy turns, or gives up after 100 updates, so the
        // assert below catches a missing turn.
        for (int frame = 0; frame < 100 && enemy->Walk == 1; ++frame) {
            before = enemy->X;
            UpdateEnemy(*Playfield, *enemy);
            ASSERT_LE(enemy->X + 20, c.limit);
        }
        ASSERT_EQ(enemy->Walk, -1);
        EXPECT_GT(enemy->X, 160.0f);
        if (c.blockLeft == 0) {
            // before holds X from just before the turning update, so at a ledge the enemy spends
            // the turning frame in place.
            EXPECT_EQ(enemy->X, before); // stays in place in the frame it turns
        }
        const float turnedAt = enemy->X;
        UpdateEnemy(*Playfield, *enemy);
        UpdateEnemy(*Playfield, *enemy);
        // Two updates after the turn must carry it left, showing the new way is actually walked
        // and not only stored.
        EXPECT_LT(enemy->X, turnedAt);
        EXPECT_EQ(enemy->Walk, -1);
    }
}

// A flying enemy leaves the ground alone: it goes up and down its vertical radius around its
// home, turns under a ceiling, never moves sideways and faces the player.
TEST_F(EnemiesTest, FlyingEnemyPatrolsUpAndDownFacingThePlayer) {
    struct Case {
        const char* what;
        bool ceiling; // a block whose bottom is at y = 170, above the track's top
        float playerX;
        int facing;
    };
    const Case cases[] = {{"open air, player left", false, 100, -1},
                          {"open air, player right", false, 600, 1},
                          {"under a ceiling", true, 100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedBounds.clear();
        AddBlock(0, 500, 800, 50);
        if (c.ceiling) {
            AddBlock(250, 100, 100, 70);
        }
        // The player is placed first so that the flier has someone to face. A player at 100 is
        // left of the flier at 300, giving facing -1.
        StartPlayer(c.playerX, 450);
        TSrcEnnemy* flier =
            AddEnemySource({{.Speed = 100, .Direction = 1}, {.Speed = 100, .Direction = -1}});
        flier->CanFly = true;
        flier->VertMovement = 60;
        TEnnemy* enemy = AddEnemy(flier, 300, 200);
        float highest = enemy->Y;
        float lowest = enemy->Y;
        for (int frame = 0; frame < 300; ++frame) {
            UpdateEnemy(*Playfield, *enemy);
            ASSERT_EQ(enemy->X, 300);
            highest = std::min(highest, enemy->Y);
            lowest = std::max(lowest, enemy->Y);
        }
        // Home Y 200 with VertMovement 60 gives a track from 140 to 260. A ceiling whose bottom is
        // at 170 stops the top at 170, while the lower end stays at 260.
        EXPECT_NEAR(highest, c.ceiling ? 170 : 140, 2);
        EXPECT_NEAR(lowest, 260, 2);
        EXPECT_EQ(enemy->Movement->Direction, c.facing);
    }
}

// What a sleeping enemy must take up as it wakes.
struct TEnemyState {
    float x, y;
    int walk;
    TDateTime shot; // from the start of the run; -1 before the first
    // Defaulted equality lets ASSERT_EQ compare a whole frame's position, walking way and shot
    // time at once.
    friend bool operator==(const TEnemyState&, const TEnemyState&) = default;
};

// An enemy out of every view, beyond where its shots fly, sleeps where it is; as the player comes
// near, straight away or through the band where it makes up its frames a few at a time, it
// takes up the place, the way and the clock of shots that it would have had awake all along.
TEST_F(EnemiesTest, FarEnemySleepsAndWakesWhereItWouldHaveWalked) {
    AddBlock(0, 400, 6000, 50);
    AddBlock(4100, 300, 20, 100); // a wall it turns at
    TSrcEnnemy* kind =
        AddEnemySource({{.Speed = 70, .Direction = 1}, {.Speed = 70, .Direction = -1}});
    kind->Arme = AddMunition();
    kind->Arme->Range = 300;
    kind->Arme->Frequency = 0.5f;
    // Frames of a fresh enemy at x = 4000 with the player at each of these x in turn.
    const auto run = [&](const std::vector<float>& playerXs) {
        // Each run places a fresh enemy at 4000, and shot times are measured from that run's
        // start. Runs made later on the shared clock therefore compare equal to the awake run.
        TEnnemy* enemy = AddEnemy(kind, 4000, 380, 150);
        const TDateTime start = Now();
        std::vector<TEnemyState> states;
        for (const float x : playerXs) {
            player->X = x;
            Tick(20);
            UpdateEnemy(*Playfield, *enemy);
            // A LastShot of 0 means the enemy has not fired yet, so it is recorded as -1 rather
            // than as a negative offset from start.
            const TDateTime shot = enemy->LastShot == 0 ? -1 : enemy->LastShot - start;
            states.push_back({enemy->X, enemy->Y, enemy->Walk, shot});
        }
        return states;
    };
    // The player starts directly above the enemy, and run then moves only the player's X, frame by
    // frame.
    StartPlayer(4000, 100);
    const std::vector<TEnemyState> awake = run(std::vector<float>(400, 4000));
    // The awake run must have fired by frame 300, so the comparisons below also cover the shot
    // clock.
    ASSERT_GT(awake[299].shot, 0);

    struct Case {
        const char* what;
        int approachFrames; // with the player 1,800 pixels away, before it comes within 500
    };
    const Case cases[] = {{"woken at once", 0}, {"made up while approaching", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kFarFrames = 200;
        std::vector<float> xs(kFarFrames, 100);
        xs.insert(xs.end(), static_cast<size_t>(c.approachFrames), 2200);
        // The player waits 3,900 pixels away for 200 frames, then optionally 1,800 away, then 500
        // away until the run reaches the awake run's 400 frames.
        xs.resize(awake.size(), 3500);
        const std::vector<TEnemyState> woken = run(xs);
        for (int frame = 0; frame < kFarFrames; ++frame) {
            // While far away, the enemy does not walk, turn or fire, and stays exactly where it
            // was placed.
            ASSERT_EQ(woken[static_cast<size_t>(frame)], (TEnemyState{4000, 380, 0, -1})) << frame;
        }
        // Frames in the approach band are not compared. From the first frame at 500 pixels onward,
        // each state must equal the awake one.
        for (size_t frame = kFarFrames + c.approachFrames; frame < awake.size(); ++frame) {
            ASSERT_EQ(woken[frame], awake[frame]) << frame;
        }
    }
}

// An enemy whose shots fly without limit may reach the player from anywhere: it never sleeps.
TEST_F(EnemiesTest, EnemyWithUnlimitedShotsNeverSleeps) {
    AddBlock(0, 400, 6000, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 70, .Direction = -1}});
    // AddMunition sets no Range, and with the player 4,900 pixels away the enemy still moves and
    // fires in its first update.
    kind->Arme = AddMunition();
    StartPlayer(100, 100);
    TEnnemy* enemy = AddEnemy(kind, 5000, 380);
    Tick(20);
    UpdateEnemy(*Playfield, *enemy);
    EXPECT_LT(enemy->X, 5000.0f);
    EXPECT_EQ(enemy->LastShot, Now());
    EXPECT_EQ(BallCount(), 1);
}

TEST_F(EnemiesTest, TouchingPlayerIsHurtThenProtected) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    kind->Damage = 2;
    int hurtSounds = 0;
    int killSounds = 0;
    // Share gives the description its own reference to the sample, so when the description
    // releases its sounds the fixture's sample is not released with it.
    kind->Sounds[csTouchesPlayer] = Share(CountingSample(&hurtSounds));
    kind->Sounds[csKillsPlayer] = Share(CountingSample(&killSounds));
    TEnnemy* enemy = AddEnemy(kind, 110, 380); // box 110..130 x 380..400
    StartPlayer(100, 350);                     // box 100..140 x 350..400

    UpdateEnemy(*Playfield, *enemy);
    EXPECT_EQ(player->Life, 8);
    EXPECT_EQ(hurtSounds, 1);
    // After the first hit, 1,500 ms is still within the protection, and a total of 2,001 ms is
    // past it, so the second hit takes life from 8 to 6.
    Tick(1500);
    UpdateEnemy(*Playfield, *enemy);
    EXPECT_EQ(player->Life, 8);
    Tick(501);
    UpdateEnemy(*Playfield, *enemy);
    EXPECT_EQ(player->Life, 6);
    EXPECT_EQ(hurtSounds, 2);

    player->Life = 2;
    Tick(2001);
    UpdateEnemy(*Playfield, *enemy);
    // A hit that brings life to 0 plays the kill sound instead of the hurt sound, which stays at
    // 2.
    EXPECT_EQ(player->Life, 0);
    EXPECT_EQ(killSounds, 1);
    EXPECT_EQ(hurtSounds, 2);
}

TEST_F(EnemiesTest, BoxesThatOnlyShareAnEdgeDoNotTouch) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    kind->Damage = 1;
    struct Case {
        float playerX;
        int expectedLife;
    };
    // The player's box is 40 wide. At 70 it spans 70..110 and only meets the enemy's left edge,
    // while at 71 it overlaps by one pixel. At 130 it meets the right edge, while at 129 it
    // overlaps by one pixel.
    const Case cases[] = {{70, 10}, {71, 9}, {129, 9}, {130, 10}};
    for (const Case& c : cases) {
        TEnnemy* enemy = AddEnemy(kind, 110, 380); // box 110..130
        StartPlayer(c.playerX, 350);
        player->Life = 10;
        // Life and protection are reset so each case starts unhurt, since the previous case's hit
        // would otherwise shield the player.
        player->Invulnerable = false;
        UpdateEnemy(*Playfield, *enemy);
        EXPECT_EQ(player->Life, c.expectedLife) << "player at " << c.playerX;
    }
}

TEST_F(EnemiesTest, DeadEnemyPlaysItsDyingMovementAndNeitherHurtsNorShoots) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({
        {.Speed = 50, .Direction = 1, .MinLife = 1, .MaxLife = 99},
        {.Speed = 50, .Direction = -1, .MinLife = 1, .MaxLife = 99},
        {.Speed = 0, .Direction = 1, .MinLife = 0, .MaxLife = 0},
    });
    kind->Damage = 3;
    kind->Arme = AddMunition();
    TEnnemy* enemy = AddEnemy(kind, 110, 380);
    enemy->Life = 0;
    StartPlayer(100, 350);
    UpdateEnemy(*Playfield, *enemy);
    // Life 0 picks movement 2, the only one for life 0..0. Its speed of 0 keeps X at 110 even
    // though the player overlaps the enemy.
    EXPECT_EQ(enemy->Movement, kind->Movements[2].get());
    EXPECT_FLOAT_EQ(enemy->X, 110.0f);
    EXPECT_EQ(player->Life, 10);
    EXPECT_EQ(BallCount(), 0);
}

TEST_F(EnemiesTest, EnemiesOfOneDescriptionKeepTheirOwnFiringClock) {
    AddBlock(0, 400, 800, 50);
    TMunition* arme = AddMunition();
    arme->Frequency = 0.5f;
    arme->VitInitX = 200;
    arme->VitInitY = -10;
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0, .Direction = -1}});
    kind->Arme = arme;
    TEnnemy* a = AddEnemy(kind, 100, 380);
    TEnnemy* b = AddEnemy(kind, 300, 380);

    UpdateEnemy(*Playfield, *a);
    EXPECT_EQ(BallCount(), 1);
    const TBalle& shot = *Playfield->Balls->List.front();
    EXPECT_EQ(shot.SpeedX, -200.0f);
    EXPECT_EQ(shot.SpeedY, -10.0f);
    // The shot starts at the enemy's position plus 10 on each axis, which is the middle of its
    // 20-pixel box. Facing left turns VitInitX 200 into -200.
    EXPECT_EQ(shot.X, 110.0f);
    EXPECT_EQ(shot.Y, 390.0f);
    EXPECT_EQ(shot.StartX, 110);
    EXPECT_EQ(shot.StartY, 390);
    EXPECT_EQ(shot.Targets, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(shot.Munition, arme);
    EXPECT_EQ(shot.LaunchTime, Now());

    Tick(300);
    UpdateEnemy(*Playfield, *b);
    UpdateEnemy(*Playfield, *a);
    // At 300 ms, b fires its first shot and a, which fired at time 0, does not. At 550 ms, a fires
    // again and b, only 250 ms after its own shot, does not.
    EXPECT_EQ(BallCount(), 2);
    Tick(250);
    UpdateEnemy(*Playfield, *b);
    UpdateEnemy(*Playfield, *a);
    EXPECT_EQ(BallCount(), 3);
    EXPECT_EQ(a->LastShot, Now());
    EXPECT_EQ(b->LastShot, Now() - 250);
}

TEST_F(EnemiesTest, OnlyTheFirstPlayersMachineRunsEnemyFireAndSendsIt) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    kind->Arme = AddMunition();
    std::vector<std::int32_t> sent;
    NetworkHooks.SendProjectile = [&](const TBalle&, std::int32_t id) { sent.push_back(id); };
    Playfield->NetworkGame = true;
    Playfield->Player2 = std::make_unique<TPlayer>();
    Playfield->Player2->Number = 2;

    Playfield->LocalPlayer = Playfield->Player2.get();
    // While the local player is player 2, an enemy update creates no projectile. Back on the first
    // player, two updates send ids 0 and 1 in order.
    UpdateEnemy(*Playfield, *AddEnemy(kind, 100, 380));
    EXPECT_EQ(BallCount(), 0);
    Playfield->LocalPlayer = player;
    UpdateEnemy(*Playfield, *AddEnemy(kind, 200, 380));
    UpdateEnemy(*Playfield, *AddEnemy(kind, 300, 380));
    EXPECT_EQ(BallCount(), 2);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(EnemiesTest, WithoutAFittingMovementItIsLoggedAndSkipped) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 100, .MinLife = 5, .MaxLife = 9}});
    TEnnemy* never = AddEnemy(kind, 100, 100);
    // Life 3 fits no movement (5..9), so the enemy is neither moved nor snapped to the floor.
    // DrawEnemy must also cope with a null Movement.
    UpdateEnemy(*Playfield, *never);
    DrawEnemy(*Playfield, *never);
    EXPECT_EQ(never->Movement, nullptr);
    EXPECT_EQ(never->Y, 100.0f);
    EXPECT_FALSE(EnemyBox(*never).has_value());
    EXPECT_NE(
        game.LogText().find("PANIC MODE: No Movement available for ennemy : " + kind->FileName),
        std::string::npos);

    TEnnemy* healed = AddEnemy(kind, 100, 380);
    healed->Life = 6;
    UpdateEnemy(*Playfield, *healed);
    const TMovement* chosen = healed->Movement;
    ASSERT_NE(chosen, nullptr);
    // No movement fits life 20 either, but the enemy keeps the one it already had instead of
    // dropping back to none.
    healed->Life = 20;
    UpdateEnemy(*Playfield, *healed);
    EXPECT_EQ(healed->Movement, chosen);
}

TEST_F(EnemiesTest, DrawsItsSpriteAtItsScreenPositionAliveOrDead) {
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0, .MinLife = -1, .MaxLife = -1}}, 20, kRed);
    TEnnemy* enemy = AddEnemy(kind, 310.7f, 220.2f);
    enemy->Life = 0;
    enemy->Movement = kind->Movements[0].get();
    Playfield->ScrollX = 100;
    Playfield->ScrollY = 50;
    platform::Surface565& screen = platform::BackBuffer();
    // The back buffer is cleared to 0 so that any pixel the sprite did not paint reads 0.
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    DrawEnemy(*Playfield, *enemy);
    // Subtracting the scroll (100, 50) from (310.7, 220.2) and cutting off the fractions puts the
    // 20-pixel square at 210..229 by 170..189. The pixels just outside it stay 0, and a dead enemy
    // is drawn as well.
    EXPECT_EQ(screen.At(210, 170), Px(kRed));
    EXPECT_EQ(screen.At(229, 189), Px(kRed));
    EXPECT_EQ(screen.At(209, 170), 0);
    EXPECT_EQ(screen.At(230, 189), 0);
}

} // namespace
