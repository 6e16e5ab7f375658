/*
 * Tests projectiles on the CombatWorld fixture. They check the order of the projectile list,
 * projectile identifiers, player firing rules, gravity, reactions to obstacles, range, which side
 * a shot can hurt, damage and scoring, and drawing. Most tests build a munition with AddMunition,
 * then either launch a ball directly with Launch or fire through the player's weapon. They advance
 * time with Tick and then call UpdateProjectiles, so each update sees the elapsed time.
 * RunUntilGone repeats that pair of calls and reports whether the ball has left
 * Playfield->Balls->List.
 */
#include "CombatWorld.h"

#include "game/drawing/WorldDrawing.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/Projectiles.h"
#include "game/startup/Main.h"
#include "platform/Display.h"

#include <limits>
#include <vector>

namespace {

// Target flags for a shot. As ShotsPassThroughTheirOwnSide shows, kPlayerShot passes through the
// player and hits enemies, and kEnemyShot does the reverse.
constexpr std::array<bool, 3> kPlayerShot{true, false, false};
constexpr std::array<bool, 3> kEnemyShot{false, true, true};

class ProjectilesTest : public CombatWorld {
  protected:
    // A player weapon: VitInitX 300, VitInitY -20, one shot every 0.25 s, 5 munitions.
    TMunition* Arm() {
        TMunition* munition = AddMunition();
        munition->VitInitX = 300;
        munition->VitInitY = -20;
        munition->Frequency = 0.25f;
        // The weapon slot holds 5 munitions, and each shot fired takes one of them.
        player->Weapons.push_back({munition, 5});
        player->WeaponIndex = 0;
        return munition;
    }

    // Runs frames of dt milliseconds until the projectile leaves the list or frames run out;
    // true when it left.
    bool RunUntilGone(const TBalle* ball, int frames, int dt = 20) {
        for (int i = 0; i < frames; ++i) {
            // The clock must move before the update, because UpdateProjectiles works from elapsed
            // time.
            Tick(dt);
            UpdateProjectiles(*Playfield);
            if (!Holds(ball)) {
                return true;
            }
        }
        return false;
    }

    bool Holds(const TBalle* ball) const {
        // The ball is looked up by pointer identity, so the check still works on a ball that was
        // removed and is no longer in the list.
        for (const auto& held : Playfield->Balls->List) {
            if (held.get() == ball) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ProjectilesTest, NewProjectilesGoAtTheHeadAndLeaveFromAnywhere) {
    TMunition* munition = AddMunition();
    // Launching three balls in a row shows the list's order: each new ball goes in at the front.
    TBalle* first = Launch(munition, 0, 0, 0, 0, kPlayerShot);
    TBalle* second = Launch(munition, 0, 0, 0, 0, kPlayerShot);
    TBalle* third = Launch(munition, 0, 0, 0, 0, kPlayerShot);
    const TBallList& list = Playfield->Balls->List;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().get(), third);
    EXPECT_EQ(list.back().get(), first);
    // Each ball keeps an iterator to its own list node, which lets RemoveBall unlink it from any
    // position.
    EXPECT_EQ(second->ListNode->get(), second);

    // Removing the middle ball first, then the head, then the last one checks removal from every
    // position.
    RemoveBall(*Playfield->Balls, second);
    EXPECT_EQ(list.front().get(), third);
    EXPECT_EQ(std::next(list.begin())->get(), first);
    RemoveBall(*Playfield->Balls, third);
    EXPECT_EQ(list.front().get(), first);
    RemoveBall(*Playfield->Balls, first);
    EXPECT_TRUE(list.empty());
}

TEST_F(ProjectilesTest, IdentifiersAreOddForPlayerOneAndEvenForPlayerTwo) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t number;
        std::int32_t start;
        std::vector<std::int32_t> expected;
    };
    // The first call returns the start value unchanged. Later calls give the next numbers of the
    // player's parity, odd for player 1 and even for player 2, and wrap from the int32 maximum
    // around to the minimum.
    const Case cases[] = {
        {1, 0, {0, 1, 3, 5}},
        {2, 0, {0, 2, 4, 6}},
        {1, kMax - 2, {kMax - 2, kMax, kMin + 1, kMin + 3}},
        {2, kMax - 1, {kMax - 1, kMin, kMin + 2, kMin + 4}},
    };
    for (const Case& c : cases) {
        player->Number = c.number;
        // Each case uses a fresh TBalls, so its NextId starts from that case's start value.
        TBalls balls;
        balls.NextId = c.start;
        std::vector<std::int32_t> ids;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            ids.push_back(NextBallId(*Playfield, balls));
        }
        EXPECT_EQ(ids, c.expected) << "player " << c.number << " from " << c.start;
    }
}

TEST_F(ProjectilesTest, PlayerShotInheritsTheShootersSpeed) {
    StartPlayer(100, 200); // sprite 40 x 50
    TMunition* munition = Arm();
    struct Case {
        float speedX, speedY;
        int facing;
        float expectedX, expectedY;
    };
    // In the first two cases X is 300 * facing + 150 (450, then -150) and Y is -20. In the third,
    // facing 0 keeps the positive speed, and 150.7 and -30.9 add as 150 and -30, giving 450 and
    // -50.
    const Case cases[] = {
        {150, 0, 1, 450, -20},
        {150, 0, -1, -150, -20},
        {150.7f, -30.9f, 0, 450, -50},
    };
    for (const Case& c : cases) {
        // Moving the clock 1000 ms before each case keeps the 0.25 s frequency from refusing the
        // shot.
        Tick(1000);
        player->SpeedX = c.speedX;
        player->SpeedY = c.speedY;
        player->Facing = c.facing;
        FirePlayerWeapon(*Playfield, *player);
        const TBalle& shot = *Playfield->Balls->List.front();
        EXPECT_EQ(shot.SpeedX, c.expectedX);
        EXPECT_EQ(shot.SpeedY, c.expectedY);
        // The shot starts at the sprite's centre: 100 + 40 / 2 = 120 and 200 + 50 / 2 = 225.
        EXPECT_EQ(shot.X, 120.0f);
        EXPECT_EQ(shot.Y, 225.0f);
        EXPECT_EQ(shot.StartX, 120);
        EXPECT_EQ(shot.StartY, 225);
        EXPECT_EQ(shot.Targets, kPlayerShot);
        EXPECT_EQ(shot.Munition, munition);
        EXPECT_EQ(shot.LaunchTime, Now());
    }
    // Three shots taken from 5 munitions leave 2.
    EXPECT_EQ(player->Weapons[0].Count, 2);
}

TEST_F(ProjectilesTest, ShotsWaitForTheFrequencyAndNeedMunitions) {
    StartPlayer(100, 200);
    Arm();
    FirePlayerWeapon(*Playfield, *player);
    // Only 100 ms have passed since the first shot, so this second shot is refused and the count
    // stays at 4.
    Tick(100);
    FirePlayerWeapon(*Playfield, *player);
    EXPECT_EQ(BallCount(), 1);
    EXPECT_EQ(player->Weapons[0].Count, 4);
    Tick(150);
    FirePlayerWeapon(*Playfield, *player); // exactly 0.25 s: still refused
    EXPECT_EQ(BallCount(), 1);
    Tick(1);
    FirePlayerWeapon(*Playfield, *player);
    EXPECT_EQ(BallCount(), 2);
    EXPECT_EQ(player->Weapons[0].Count, 3);

    // With no munitions left, the weapon refuses to fire even after a full second.
    player->Weapons[0].Count = 0;
    Tick(1000);
    FirePlayerWeapon(*Playfield, *player);
    EXPECT_EQ(BallCount(), 2);
    // A WeaponIndex of -1 selects no weapon, so the shot is refused even with 5 munitions in the
    // slot.
    player->WeaponIndex = -1;
    player->Weapons[0].Count = 5;
    FirePlayerWeapon(*Playfield, *player);
    EXPECT_EQ(BallCount(), 2);
}

TEST_F(ProjectilesTest, TheShootKeyFiresAndShotsGoToThePeerOnlyInANetworkGame) {
    StartPlayer(100, 200);
    Arm();
    std::vector<std::int32_t> sent;
    NetworkHooks.SendProjectile = [&](const TBalle&, std::int32_t id) { sent.push_back(id); };
    // Index 6 of GameEnv->Keys is used as the shoot key. It lies past the six actions of
    // TestAction.
    int shoot = GameEnv->Keys[6];
    // Outside a network game the shot is fired, but nothing is sent to the peer.
    FormOnKeyDown(shoot);
    EXPECT_EQ(BallCount(), 1);
    EXPECT_TRUE(sent.empty());
    Playfield->NetworkGame = true;
    Tick(1000);
    FormOnKeyDown(shoot);
    Tick(1000);
    FormOnKeyDown(shoot);
    EXPECT_EQ(BallCount(), 3);
    // The identifiers sent to the peer are 0 and then 1, so the first two identifiers reach the
    // peer.
    EXPECT_EQ(sent, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(ProjectilesTest, GravityPullsByWeight) {
    TMunition* munition = AddMunition();
    munition->UsesGravity = true;
    munition->Weight = 3;
    TBalle* ball = Launch(munition, 100, 100, 50, 0, kPlayerShot);
    Tick(20);
    UpdateProjectiles(*Playfield);
    // In 20 ms, gravity raises the downward speed from 0 to 40.
    EXPECT_FLOAT_EQ(ball->SpeedY, 40.0f);
    // Position advances with the speed after gravity: 40 * 0.02 = 0.8 down and 50 * 0.02 = 1
    // across.
    EXPECT_FLOAT_EQ(ball->Y, 100.8f);
    EXPECT_FLOAT_EQ(ball->X, 101.0f);
}

TEST_F(ProjectilesTest, ObstaclesBounceStopEndOrRemoveTheProjectile) {
    AddBlock(0, 400, 800, 50); // floor
    AddBlock(300, 0, 20, 400); // wall
    struct Case {
        TOnCollision onCollision;
        int rsLose;
        float x, y, speedX, speedY;
        bool launchedLongAgo;
        bool kept;
        float expectedX, expectedY, expectedSpeedX, expectedSpeedY;
    };
    // The ball comes to rest against the floor at 396 and against the wall at 296, 4 pixels short
    // of each surface. Going sideways at 300, it bounces back at 280. A slow ball moving at 10 or
    // 20 comes to rest at speed 0.
    const Case cases[] = {
        // Falling at 500 onto the floor: 500 * 4/5 * 4/5 - 20 upward, resting on the floor.
        {ocRebound, 20, 100, 380, 0, 500, false, true, 100, 396, 0, -300},
        {ocRebound, 20, 290, 100, 300, 0, false, true, 296, 100, -280, 0},
        {ocRebound, 20, 296.9f, 100, 10, 0, false, true, 296, 100, 0, 0},
        {ocRebound, 20, 100, 395.9f, 0, 20, false, true, 100, 396, 0, 0},
        {ocStop, 0, 100, 380, 0, 500, false, true, 100, 396, 0, 0},
        {ocDisappear, 0, 100, 380, 0, 500, false, false, 0, 0, 0, 0},
        {ocExplode, 0, 100, 380, 0, 500, false, false, 0, 0, 0, 0},
        {ocRebound, 20, 100, 380, 0, 500, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "collision " << int{c.onCollision} << " from " << c.x << "," << c.y);
        TMunition* munition = AddMunition();
        munition->OnCollision = c.onCollision;
        munition->RSLose = c.rsLose;
        // A new munition is made for each case, so the settings of one case never carry over to
        // the next.
        munition->Delay = 2;
        TBalle* ball = Launch(munition, c.x, c.y, c.speedX, c.speedY, kPlayerShot);
        if (c.launchedLongAgo) {
            // Moving the launch 2001 ms into the past turns the same bounce case into the ball's
            // removal.
            ball->LaunchTime -= 2001;
        }
        bool gone = false;
        for (int frame = 0; frame < 3 && !gone; ++frame) {
            gone = RunUntilGone(ball, 1);
            // The loop stops at the first frame where the speed changes, which is the frame of the
            // collision, so the expected values describe that frame.
            if (!gone && (ball->SpeedX != c.speedX || ball->SpeedY != c.speedY)) {
                break;
            }
        }
        ASSERT_EQ(!gone, c.kept);
        if (c.kept) {
            EXPECT_FLOAT_EQ(ball->X, c.expectedX);
            EXPECT_FLOAT_EQ(ball->Y, c.expectedY);
            EXPECT_FLOAT_EQ(ball->SpeedX, c.expectedSpeedX);
            EXPECT_FLOAT_EQ(ball->SpeedY, c.expectedSpeedY);
            // A ball that survives is removed here, so it cannot collide during the next case.
            RemoveBall(*Playfield->Balls, ball);
        }
    }
}

// A shot plays its munition's shot sound, each bounce its rebound sound and its end in a blast
// its explosion sound.
TEST_F(ProjectilesTest, MunitionSoundsPlayOnShotBounceAndExplosion) {
    AddBlock(0, 400, 800, 50);
    StartPlayer(100, 200);
    for (const TOnCollision onCollision : {ocRebound, ocExplode}) {
        SCOPED_TRACE(int{onCollision});
        // The weapon list is cleared and the clock moved 1000 ms, so Arm's fresh munition is the
        // selected weapon and the frequency allows the shot.
        player->Weapons.clear();
        Tick(1000);
        int shots = 0;
        int explosions = 0;
        int rebounds = 0;
        TMunition* munition = Arm();
        munition->OnCollision = onCollision;
        munition->Delay = 2;
        munition->SndOnShoot = Share(CountingSample(&shots));
        munition->SndOnExplosion = Share(CountingSample(&explosions));
        munition->SndOnRebounce = Share(CountingSample(&rebounds));
        FirePlayerWeapon(*Playfield, *player);
        EXPECT_EQ(shots, 1);
        // The shot fired through the weapon is not the one that hits the floor. This ball is
        // launched straight at the floor instead.
        TBalle* ball = Launch(munition, 100, 380, 0, 500, kPlayerShot);
        RunUntilGone(ball, 3);
        EXPECT_EQ(rebounds, onCollision == ocRebound ? 1 : 0);
        EXPECT_EQ(explosions, onCollision == ocExplode ? 1 : 0);
        // Clearing the list keeps the fired shot out of the second case.
        Playfield->Balls->List.clear();
    }
}

TEST_F(ProjectilesTest, BeyondItsRangeAProjectileIsRemovedBounceOrNot) {
    AddBlock(290, 0, 20, 300); // a wall in the way of the second shot only
    TMunition* munition = AddMunition();
    munition->Range = 200;
    munition->OnCollision = ocRebound;
    struct Case {
        float y, speedX;
        int framesKept; // of 20 pixels each
    };
    // Straight on: 200 pixels after 10 frames. Bouncing back at 186 pixels from the start (the
    // box meets the wall at 290), then 380 more pixels.
    for (const Case& c : {Case{400, -80, 10}, Case{100, 80, 29}}) {
        // With dt 250, a speed of 80 moves the ball 20 pixels a frame. The first shot is kept for
        // 10 frames (200 pixels) and removed on the 11th.
        TBalle* ball = Launch(munition, 100, c.y, c.speedX, 0, kPlayerShot);
        EXPECT_FALSE(RunUntilGone(ball, c.framesKept, 250)) << "from " << c.y;
        EXPECT_TRUE(RunUntilGone(ball, 1, 250)) << "from " << c.y;
    }
}

TEST_F(ProjectilesTest, ShotsPassThroughTheirOwnSide) {
    AddBlock(0, 400, 800, 50);
    StartPlayer(100, 350); // box 100..140 x 350..400
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    TEnnemy* enemy = AddEnemy(kind, 200, 380); // box 200..220 x 380..400
    enemy->Movement = kind->Movements[0].get();
    TMunition* munition = AddMunition();
    munition->Damage = 1;
    struct Case {
        const char* what;
        float x;
        std::array<bool, 3> targets;
        bool hits;
        float passedX; // a shot that hits nothing gets beyond it in 5 frames
    };
    const Case cases[] = {
        {"player shot through the player", 50, kPlayerShot, false, 140},
        {"enemy shot into the player", 50, kEnemyShot, true, 0},
        {"enemy shot through the enemy", 150, kEnemyShot, false, 220},
        {"player shot into the enemy", 150, kPlayerShot, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Life and invulnerability are reset for each case, so an earlier hit cannot protect the
        // player or leave the enemy lower.
        player->Life = 10;
        player->Invulnerable = false;
        enemy->Life = 3;
        TBalle* ball = Launch(munition, c.x, 385, 1000, 0, c.targets);
        const bool gone = RunUntilGone(ball, 5);
        EXPECT_EQ(gone, c.hits);
        // Life before the shot is 10 + 3 = 13. A hit with Damage 1 takes the total to 12.
        EXPECT_EQ(player->Life + enemy->Life, c.hits ? 12 : 13);
        if (!gone) {
            // A shot that missed must have passed the far edge of the body it flew through.
            EXPECT_GT(ball->X, c.passedX);
            RemoveBall(*Playfield->Balls, ball);
        }
    }
}

TEST_F(ProjectilesTest, AKilledEnemyLetsLaterShotsThrough) {
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    int lifeLost = 0;
    int death = 0;
    kind->Sounds[csLifeLost] = Share(CountingSample(&lifeLost));
    kind->Sounds[csDeath] = Share(CountingSample(&death));
    TEnnemy* enemy = AddEnemy(kind, 200, 380);
    enemy->Movement = kind->Movements[0].get();
    enemy->Life = 1;
    std::vector<std::pair<int, int>> sent;
    NetworkHooks.SendEnemyLife = [&](int index, std::int32_t life) {
        sent.emplace_back(index, life);
    };
    Playfield->NetworkGame = true;
    TMunition* munition = AddMunition();
    munition->Damage = 3;

    EXPECT_TRUE(RunUntilGone(Launch(munition, 150, 385, 1000, 0, kPlayerShot), 5));
    // Damage 3 against 1 life leaves -2. The enemy's death sound plays, not its life-lost sound.
    EXPECT_EQ(enemy->Life, -2);
    EXPECT_EQ(death, 1);
    EXPECT_EQ(lifeLost, 0);
    // In a network game the new life is sent with the enemy's index.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, -2}}));
    // A second shot at the dead enemy passes through it and stays in the list.
    EXPECT_FALSE(RunUntilGone(Launch(munition, 150, 385, 1000, 0, kPlayerShot), 5));
    EXPECT_EQ(enemy->Life, -2);
}

TEST_F(ProjectilesTest, OnTheSecondPlayersMachineAnEnemyIsAnObstacle) {
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    TEnnemy* enemy = AddEnemy(kind, 200, 380);
    enemy->Movement = kind->Movements[0].get();
    // With player number 2, the shot does not hurt the enemy. It stops against the enemy's box as
    // it would against a wall.
    player->Number = 2;
    TMunition* munition = AddMunition();
    munition->OnCollision = ocStop;
    TBalle* ball = Launch(munition, 150, 385, 1000, 0, kPlayerShot);
    EXPECT_FALSE(RunUntilGone(ball, 5));
    EXPECT_EQ(enemy->Life, 3);
    // The ball stops at 196, which is the enemy's left edge at 200 minus the 4 pixels it stops
    // short.
    EXPECT_FLOAT_EQ(ball->X, 196.0f);
    EXPECT_EQ(ball->SpeedX, 0.0f);
}

TEST_F(ProjectilesTest, AnExplosionHurtsEveryEnemyItsBoxOverlaps) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}}, 40);
    TSrcEnnemy* armoured = AddEnemySource({{.Speed = 0}}, 40);
    armoured->StartLife = -1;
    // Boxes 100..140 and 110..150 (and 115..155, unhurt by explosions), all 360..400.
    std::vector<TEnnemy*> enemies{AddEnemy(kind, 100, 360), AddEnemy(kind, 110, 360),
                                  AddEnemy(armoured, 115, 360), AddEnemy(kind, 300, 360)};
    for (TEnnemy* enemy : enemies) {
        enemy->Movement = enemy->Source->Movements[0].get();
        enemy->Life = 5;
    }
    // This munition is made with AddMunition(10), unlike the others, which take no argument.
    TMunition* munition = AddMunition(10);
    munition->OnCollision = ocExplode;
    munition->Damage = 2;
    // Inside the enemies' boxes, falling onto the floor at 5 pixels.
    EXPECT_TRUE(RunUntilGone(Launch(munition, 120, 385, 0, 500, kPlayerShot), 1));
    // The blast's box overlaps the first two enemies, which each lose Damage 2 (5 to 3). The
    // armoured enemy and the distant one keep 5.
    EXPECT_EQ(enemies[0]->Life, 3);
    EXPECT_EQ(enemies[1]->Life, 3);
    EXPECT_EQ(enemies[2]->Life, 5);
    EXPECT_EQ(enemies[3]->Life, 5);
}

TEST_F(ProjectilesTest, AnArmouredEnemyIsHurtOnlyByPiercingShots) {
    TSrcEnnemy* armoured = AddEnemySource({{.Speed = 0}});
    armoured->StartLife = -1;
    struct Case {
        TOnCollision onCollision;
        int damage;
        int lifeAfter;
        bool glancesOff; // the shot goes on as if it hit a wall
    };
    const Case cases[] = {
        {ocRebound, 1, kArmouredLife, true},        // a light ball bounces off the shell
        {ocExplode, 3, kArmouredLife, false},       // a bomb blows up against it, harmless
        {ocDisappear, 2, kArmouredLife - 2, false}, // a piercing bolt goes through the shell
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Each case has its own enemy, 400 pixels further along, so earlier shots cannot reach it.
        const float x = 200 + 400 * static_cast<float>(i);
        TEnnemy* enemy = AddEnemy(armoured, x, 380);
        enemy->Movement = armoured->Movements[0].get();
        EXPECT_EQ(enemy->Life, kArmouredLife);
        TMunition* munition = AddMunition();
        munition->OnCollision = c.onCollision;
        munition->Damage = c.damage;
        TBalle* ball = Launch(munition, x - 50, 385, 1000, 0, kPlayerShot);
        EXPECT_EQ(RunUntilGone(ball, 5), !c.glancesOff);
        EXPECT_EQ(enemy->Life, c.lifeAfter);
        if (c.glancesOff) {
            // A shot that glances off is moving left again after bouncing from the shell.
            EXPECT_LT(ball->SpeedX, 0.0f);
        }
    }
}

// A solo player scores once for each enemy its shots defeat, by a hit or a blast; wounds and
// shots at the dead score nothing, and a network game keeps its own scores.
TEST_F(ProjectilesTest, DefeatingAnEnemyScores) {
    AddBlock(0, 400, 800, 50);
    TSrcEnnemy* kind = AddEnemySource({{.Speed = 0}});
    struct Case {
        TOnCollision onCollision;
        int life;
        bool network;
        int score;
    };
    const Case cases[] = {
        {ocDisappear, 1, false, 1}, {ocDisappear, 3, false, 0}, {ocDisappear, 0, false, 0},
        {ocExplode, 1, false, 1},   {ocDisappear, 1, true, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Enemies are placed 140 pixels apart for each case, so earlier cases cannot touch them.
        const float x = 100 + 140 * static_cast<float>(i);
        TEnnemy* enemy = AddEnemy(kind, x, 380);
        enemy->Movement = kind->Movements[0].get();
        enemy->Life = c.life;
        Playfield->NetworkGame = c.network;
        player->Score = 0;
        TMunition* munition = AddMunition();
        munition->OnCollision = c.onCollision;
        munition->Damage = 2;
        // A blast falls onto the enemy's box; a hit flies into it.
        const bool blast = c.onCollision == ocExplode;
        // A blast is dropped from 5 pixels inside the enemy's box onto the floor. A hit is flown
        // into the enemy from 40 pixels to its left.
        RunUntilGone(Launch(munition, blast ? x + 5 : x - 40, blast ? 385 : 390, blast ? 0 : 1000,
                            blast ? 500 : 0, kPlayerShot),
                     5);
        // Only a defeat in a solo game scores: life 1 with Damage 2. Life 3 only wounds the enemy,
        // and life 0 means it was already down.
        EXPECT_EQ(player->Score, c.score);
        Playfield->Balls->List.clear(); // a shot that flew on must not reach the next case
    }
}

TEST_F(ProjectilesTest, DrawsThePictureOfItsDirection) {
    TMunition* munition = AddMunition();
    const platform::Rgb colours[2] = {{0, 0, 255}, {0, 255, 0}};
    for (int i = 0; i < 2; ++i) {
        auto picture = std::make_unique<TProjectile>();
        picture->Surface = LoadSurface(
            game.WriteBmp("data/bmp/shot" + std::to_string(i) + ".bmp", 4, 4, colours[i]));
        picture->Width = 4;
        picture->Height = 4;
        munition->Projectiles.push_back(std::move(picture));
    }
    for (auto& column : munition->ByDirection) {
        // Every slot in the direction table gets the first picture, and then one slot is changed
        // to the second. Only that slot's direction can draw the other colour.
        column.fill(munition->Projectiles[0].get());
    }
    munition->ByDirection[0][1] = munition->Projectiles[1].get(); // moving left
    Playfield->ScrollX = 50;
    platform::Surface565& screen = platform::BackBuffer();
    struct Case {
        float speedX;
        int colour;
    };
    for (const Case& c : {Case{100, 0}, Case{-100, 1}}) {
        std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        // Moving right draws the first colour, and moving left draws the second.
        TBalle* ball = Launch(munition, 200, 100, c.speedX, 0, kPlayerShot);
        Tick(10);
        UpdateProjectiles(*Playfield);
        DrawBalls(*Playfield);
        // Screen coordinates are world coordinates minus ScrollX, which is 50.
        const int x = static_cast<int>(ball->X) - 50;
        EXPECT_EQ(screen.At(x, 100), Px(colours[c.colour]));
        EXPECT_EQ(screen.At(x + 3, 103), Px(colours[c.colour]));
        // The picture is 4 pixels wide, so the column just past it keeps the cleared value of 0.
        EXPECT_EQ(screen.At(x + 4, 103), 0);
        RemoveBall(*Playfield->Balls, ball);
    }
}

} // namespace
