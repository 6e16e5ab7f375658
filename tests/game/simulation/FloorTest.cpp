// Time and space bounds of play: late frames run as short steps, nothing falls faster than the
// level's terminal speed, a start inside the ground is lifted out and the level's bottom kills.
#include "PlayerWorld.h"

#include "game/core/FrameCycle.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/LevelBounds.h"

#include <gtest/gtest.h>

namespace {

class FloorTest : public PlayerWorld {
  protected:
    FloorTest() { AddMovement({}); }
};

struct Place {
    float X, Y, SpeedX, SpeedY;
};

Place Where(const TPlayer& p) {
    return {p.X, p.Y, p.SpeedX, p.SpeedY};
}

// A fall from high above a floor: one frame of 5 seconds lands where 100 frames of 50 ms do,
// standing on the floor rather than inside or under it.
TEST_F(FloorTest, LongFrameLandsWhereShortStepsDo) {
    AddBlock(0, 500, 800, 40);
    Start(100, 0);
    Frame(5000);
    const Place late = Where(*player);
    Start(100, 0);
    Frames(100, 50);
    const Place steady = Where(*player);
    EXPECT_FLOAT_EQ(late.Y, steady.Y);
    EXPECT_FLOAT_EQ(late.X, steady.X);
    EXPECT_FLOAT_EQ(late.SpeedY, steady.SpeedY);
    EXPECT_FLOAT_EQ(late.Y, 450.0f) << "on the floor";
    EXPECT_EQ(player->Life, 10);
}

TEST_F(FloorTest, FallSpeedStopsAtTheTerminalSpeed) {
    Playfield->LevelHeight = 1000000;
    for (const int terminal : {kDefaultTerminalSpeed, 300}) {
        SCOPED_TRACE(terminal);
        Playfield->TerminalSpeed = terminal;
        Start(100, 0);
        Frames(200, 20);
        EXPECT_FLOAT_EQ(player->SpeedY, static_cast<float>(terminal));
    }
}

// The box's top below the level's bottom: the life is lost, even while protected after a hit.
TEST_F(FloorTest, BelowTheLevelLosesALife) {
    struct Case {
        float y;
        bool protectedByHit;
        bool dies;
    };
    const Case cases[] = {{560, false, false}, {601, false, true}, {601, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Start(100, c.y);
        player->Life = 10;
        player->Invulnerable = c.protectedByHit;
        player->LastHit = Now();
        Frame();
        EXPECT_EQ(player->Life == 0, c.dies);
    }
}

// A start point inside the ground is lifted onto the top of what holds it; one in the open
// stays where it is.
TEST_F(FloorTest, StartInsideTheGroundIsLiftedOut) {
    AddBlock(0, 500, 800, 100);  // the ground
    AddBlock(300, 420, 100, 80); // a crate on it
    struct Case {
        int x, y;
        int liftedY;
    };
    const Case cases[] = {
        {100, 480, 450}, // partly in the ground
        {100, 550, 450}, // wholly in it
        {320, 540, 370}, // in the ground under the crate: out of both
        {100, 100, 100}, // in the open
        {100, 450, 450}, // standing on the ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Start(static_cast<float>(c.x), static_cast<float>(c.y));
        LiftOutOfGround(*player);
        EXPECT_EQ(player->RespawnY, c.liftedY);
        EXPECT_FLOAT_EQ(player->Y, static_cast<float>(c.liftedY));
    }
    // Lifted, the player stands there instead of falling through the level.
    Start(100, 450);
    Frames(50);
    EXPECT_FLOAT_EQ(player->Y, 450.0f);
    EXPECT_EQ(player->Life, 10);
}

} // namespace
