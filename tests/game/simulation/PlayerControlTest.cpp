/*
 * Tests how player control turns held keys into a request of direction, speed class and posture,
 * and how FindMovement and HasMovement pick a matching movement from the player's source. Each
 * test builds the source's movement list with AddMovement, and the expectations index into it in
 * file order. The tests then either query the matching functions directly or let ControlPlayer or
 * FirstMovement set the player's Movement, MoveDir, SpeedClass and Posture. Cases cover
 * speed-class choice, the posture, skid and life filters, the fallback when nothing matches
 * exactly, jumping and the teleport lock.
 */
#include "PlayerWorld.h"

#include "game/simulation/PlayerControl.h"
#include "game/state/MovementChoice.h"
#include "platform/Input.h"

#include <vector>

namespace {

using PlayerControlTest = PlayerWorld;

// Slow takes the slowest match and Run the fastest. Normal takes the middle of three speeds, 300
// out of 300 and 100, and 200 out of 100, 300, 200 and 250. Of two equal speeds Normal takes the
// second in file order, while Slow and Run take the first.
TEST_F(PlayerControlTest, SpeedClassChoosesAmongMatchingMovements) {
    struct Case {
        std::vector<int> speeds; // matching movements in file order
        int speedClass;
        int expected; // index of the chosen one
    };
    const Case cases[] = {
        {{100, 300, 200}, scNormal, 2}, {{100, 300, 200}, scSlow, 0},
        {{100, 300, 200}, scRun, 1},    {{300, 100}, scNormal, 0},
        {{100, 100}, scNormal, 1},      {{100, 100}, scSlow, 0},
        {{100, 100}, scRun, 0},         {{100, 200, 300}, scNormal, 1},
        {{200, 300, 100}, scNormal, 0}, {{100, 300, 200, 250}, scNormal, 2},
    };
    for (const Case& c : cases) {
        // Rebuilt per case, so the pointers in `movements` are the only candidates.
        source->Movements.clear();
        std::vector<TMovement*> movements;
        for (const int speed : c.speeds) {
            movements.push_back(AddMovement({.Speed = speed, .Direction = 1}));
        }
        // Direction -1 never matches the requested 1, so a pick that ignored direction would show
        // up as this speed-999 movement winning Run.
        AddMovement({.Speed = 999, .Direction = -1}); // never matches
        EXPECT_TRUE(HasMovement(*player, 1, c.speedClass, false, psOnGround));
        EXPECT_EQ(FindMovement(*player, 1, c.speedClass, false, psOnGround),
                  movements[static_cast<size_t>(c.expected)])
            << "class " << c.speedClass << ", " << c.speeds.size() << " movements";
    }
}

TEST_F(PlayerControlTest, MatchingFollowsPostureSkidAndLife) {
    const TMovement* jump = AddMovement({.Direction = 1, .Jump = 300});
    const TMovement* fall = AddMovement({.Direction = 1, .Down = true});
    const TMovement* jumpFall =
        AddMovement({.Speed = 50, .Direction = 0, .Jump = 200, .Down = true});
    const TMovement* skid = AddMovement({.Direction = 1, .Skid = true});
    // Among the cases, MinLife 0 with MaxLife 0 accepts only life 0.
    const TMovement* dead = AddMovement({.Direction = 0, .MinLife = 0, .MaxLife = 0});
    // A MaxLife of -1 accepts lives 1 and 7 below, so here it sets no upper bound.
    const TMovement* alive = AddMovement({.Direction = 0, .MinLife = 1, .MaxLife = -1});
    struct Case {
        int life;
        int direction;
        bool skid;
        int posture;
        const TMovement* expected;
    };
    // Jump matches the jumping posture, Down the falling one, and a movement with both matches
    // either. On the ground without skid no direction-1 movement matches, since each needs
    // jumping, falling or skid.
    const Case cases[] = {
        {10, 1, false, psJumping, jump},     {10, 1, false, psFalling, fall},
        {10, 1, false, psOnGround, nullptr}, {10, 0, false, psJumping, jumpFall},
        {10, 0, false, psFalling, jumpFall}, {10, 1, true, psOnGround, skid},
        {0, 0, false, psOnGround, dead},     {1, 0, false, psOnGround, alive},
        {7, 0, false, psOnGround, alive},
    };
    for (const Case& c : cases) {
        player->Life = c.life;
        EXPECT_EQ(FindMovement(*player, c.direction, scNormal, c.skid, c.posture), c.expected)
            << "life " << c.life << ", direction " << c.direction << ", posture " << c.posture;
        EXPECT_EQ(HasMovement(*player, c.direction, scNormal, c.skid, c.posture),
                  c.expected != nullptr);
    }
}

// Speeds 50, 100 and 200 for each of the three directions make the speed picked show the class: 50
// slow, 100 normal, 200 run.
TEST_F(PlayerControlTest, KeysMakeTheRequest) {
    // Three speeds in each direction: the class shows which one was chosen.
    for (const int direction : {-1, 0, 1}) {
        for (const int speed : {50, 100, 200}) {
            AddMovement({.Speed = speed, .Direction = direction});
        }
    }
    struct Case {
        std::vector<TestAction> held;
        int direction;
        int speedClass;
        int speed;
    };
    // No key gives direction 0; Left wins over Right, and Slow over Run.
    const Case cases[] = {
        {{}, 0, scNormal, 100},          {{kRight}, 1, scNormal, 100},
        {{kLeft}, -1, scNormal, 100},    {{kRight, kLeft}, -1, scNormal, 100},
        {{kRight, kRun}, 1, scRun, 200}, {{kLeft, kSlow}, -1, scSlow, 50},
        {{kRun, kSlow}, 0, scSlow, 50},
    };
    // Started once: the cases run in order on the same player, which the Facing check after the
    // loop relies on.
    Start(100, 100);
    for (const Case& c : cases) {
        platform::ReleaseAllKeys();
        for (const TestAction action : c.held) {
            Hold(action);
        }
        ControlPlayer(*Playfield);
        ASSERT_NE(player->Movement, nullptr);
        EXPECT_EQ(player->Movement->Direction, c.direction);
        EXPECT_EQ(player->Movement->Speed, c.speed);
        EXPECT_EQ(player->MoveDir, c.direction);
        EXPECT_EQ(player->SpeedClass, c.speedClass);
        EXPECT_EQ(player->Posture, psOnGround);
    }
    EXPECT_EQ(player->Facing, -1); // the last direction held
}

// Crouch held on the ground asks for the slowest Down movement; in the air it changes nothing,
// and a character without Down movements keeps walking, slowly.
TEST_F(PlayerControlTest, CrouchAsksForTheDownMovements) {
    struct Case {
        bool withDown;
        bool rising;
        int expectedIndex;
        int expectedPosture;
    };
    // On the ground, crouch asks for the falling posture, which the Down movements fill, and takes
    // the 40 one over the 150 one. Rising, the jump movement at index 3 is taken. Without Down
    // movements the slowest plain walk, index 2 at 40, is taken on the ground.
    const Case cases[] = {
        {true, false, 2, psFalling},
        {true, true, 3, psJumping},
        {false, false, 2, psOnGround},
    };
    Hold(kRight);
    Hold(kCrouch);
    for (const Case& c : cases) {
        source->Movements.clear();
        AddMovement({.Speed = 100, .Direction = 1});
        AddMovement({.Speed = 150, .Direction = 1, .Down = c.withDown});
        AddMovement({.Speed = 40, .Direction = 1, .Down = c.withDown});
        AddMovement({.Speed = 100, .Direction = 1, .Jump = 300});
        // Clearing the list destroys the movements the player pointed to, so the pointer is reset
        // before ControlPlayer reads it.
        player->Movement = nullptr;
        player->Rising = c.rising;
        ControlPlayer(*Playfield);
        EXPECT_EQ(player->Movement, source->Movements[static_cast<size_t>(c.expectedIndex)].get());
        EXPECT_EQ(player->Posture, c.expectedPosture);
    }
}

TEST_F(PlayerControlTest, FallbackFindsTheNearestMovement) {
    struct Case {
        std::vector<TestMove> moves;
        bool falling;
        int expectedIndex;
        int expectedDirection;
        int expectedPosture;
    };
    // The left key is held in every case.
    const Case cases[] = {
        {{{.Direction = 1}, {.Direction = 0}}, false, 1, 0, psOnGround},
        {{{.Direction = 1}}, false, 0, 1, psOnGround},
        {{{.Direction = 1, .Down = true}, {.Direction = -1}}, false, 1, -1, psOnGround},
        {{{.Direction = 1, .Down = true}, {.Direction = -1}}, true, 1, -1, psOnGround},
        {{{.Direction = -1, .Jump = 100}, {.Direction = 0, .Down = true}}, true, 0, -1, psJumping},
    };
    // With only right and neutral movements the neutral one wins, as the direction nearest the
    // requested left. A left movement is kept even when its posture is not the falling one asked
    // for. Over a neutral Down movement, the left jump is taken, with the jumping posture.
    Hold(kLeft);
    for (const Case& c : cases) {
        source->Movements.clear();
        for (const TestMove& move : c.moves) {
            AddMovement(move);
        }
        player->Movement = nullptr;
        player->Falling = c.falling;
        ControlPlayer(*Playfield);
        EXPECT_EQ(player->Movement, source->Movements[static_cast<size_t>(c.expectedIndex)].get());
        EXPECT_EQ(player->MoveDir, c.expectedDirection);
        EXPECT_EQ(player->Posture, c.expectedPosture);
    }
}

// The only movement needs life 5 or more, so at life 0 nothing matches, not even by fallback; the
// current movement stays and the failed request is logged.
TEST_F(PlayerControlTest, NoMovementAtAllIsLoggedAndChangesNothing) {
    const TMovement* kept = AddMovement({.Direction = 1, .MinLife = 5, .MaxLife = -1});
    Start(100, 100);
    ASSERT_EQ(player->Movement, kept);
    player->Life = 0;
    Hold(kLeft);
    Hold(kRun);
    ControlPlayer(*Playfield);
    EXPECT_EQ(player->Movement, kept);
    EXPECT_NE(game.LogText().find(
                  "PANIC MODE : No movement found for current player when requesting -1 3 2"),
              std::string::npos);
}

// The first list yields the 200 neutral movement on the ground, the second the rightward jump with
// the jumping posture; in both, SpeedClass ends as scRun.
TEST_F(PlayerControlTest, FirstMovementKeepsTheLastMatchingCombination) {
    struct Case {
        std::vector<TestMove> moves;
        int expectedIndex;
        int posture;
        int speedClass;
        int direction;
    };
    const Case cases[] = {
        {{{.Speed = 100, .Direction = 1}, {.Speed = 200, .Direction = 0}, {.Direction = 0}},
         1,
         psOnGround,
         scRun,
         0},
        {{{.Direction = 0}, {.Direction = 1, .Jump = 300}, {.Direction = -1, .Down = true}},
         1,
         psJumping,
         scRun,
         1},
    };
    for (const Case& c : cases) {
        source->Movements.clear();
        for (const TestMove& move : c.moves) {
            AddMovement(move);
        }
        FirstMovement(*player);
        EXPECT_EQ(player->Movement, source->Movements[static_cast<size_t>(c.expectedIndex)].get());
        EXPECT_EQ(player->Posture, c.posture);
        EXPECT_EQ(player->SpeedClass, c.speedClass);
        EXPECT_EQ(player->MoveDir, c.direction);
    }
}

// Normal takes the middle speed, 200, whose jump is 400; with Run held the jump is still 400, not
// the fastest one's 450.
TEST_F(PlayerControlTest, JumpStartsOnlyFromTheGround) {
    AddMovement({.Direction = 0});
    AddMovement({.Direction = 1});
    // Three normal-class candidates for a jump to the right: the middle speed gives 400.
    AddMovement({.Speed = 100, .Direction = 1, .Jump = 300});
    AddMovement({.Speed = 300, .Direction = 1, .Jump = 450});
    AddMovement({.Speed = 200, .Direction = 1, .Jump = 400});
    AddBlock(0, 500, 800, 50);
    struct Case {
        const char* name;
        float y;
        std::vector<TestAction> held;
        float speedY;
    };
    // No jump from y 300, above the floor top at 500, nor while crouching, nor to the left, where
    // no jump movement exists.
    const Case cases[] = {
        {"standing", 450, {kJump, kRight}, -400},
        {"standing and running", 450, {kJump, kRight, kRun}, -400},
        {"in the air", 300, {kJump, kRight}, 0},
        {"crouching", 450, {kJump, kCrouch, kRight}, 0},
        {"no jump to the left", 450, {kJump, kLeft}, 0},
    };
    for (const Case& c : cases) {
        platform::ReleaseAllKeys();
        for (const TestAction action : c.held) {
            Hold(action);
        }
        player->JumpKeyWasDown = false; // each case presses the key afresh
        Start(100, c.y);
        // Cleared so that a jump can come only from this ControlPlayer call.
        player->SpeedY = 0;
        player->Rising = false;
        ControlPlayer(*Playfield);
        EXPECT_EQ(player->SpeedY, c.speedY) << c.name;
        EXPECT_EQ(player->Rising, c.speedY != 0) << c.name;
        EXPECT_EQ(player->Posture, c.speedY != 0 ? psJumping : psOnGround) << c.name;
    }
}

// Keys do not act on a player who is being teleported: no jump, and it keeps standing.
TEST_F(PlayerControlTest, KeysDoNotActWhileTeleporting) {
    TMovement* stand = AddMovement({.Direction = 0});
    AddMovement({.Speed = 200, .Direction = 1});
    AddMovement({.Direction = 1, .Jump = 400});
    AddBlock(0, 500, 800, 50);
    Start(100, 450);
    player->Teleporting = true;
    player->TeleportPhase = 1;
    for (const TestAction action : {kJump, kRight, kRun}) {
        Hold(action);
    }
    ControlPlayer(*Playfield);
    EXPECT_EQ(player->SpeedY, 0);
    EXPECT_FALSE(player->Rising);
    // The movement stays the standing one rather than the 200 movement to the right.
    EXPECT_EQ(player->Movement, stand);
}

} // namespace
