#include "CombatWorld.h"

#include "game/simulation/PlayerControl.h"
#include "game/simulation/PlayerPhysics.h"
#include "platform/Input.h"

#include <algorithm>

namespace {

// The player of these tests walks right at 100 pixels per second, falls with the same speed,
// jumps with an impulse of 400 and crawls with a box whose top is half-way down its sprite.
class ControlFeelTest : public CombatWorld {
  protected:
    ControlFeelTest() {
        AddMovement({.Speed = 100, .Direction = 1});
        AddMovement({.Speed = 100, .Direction = 1, .Down = true});
        AddMovement({.Speed = 100, .Direction = 1, .Jump = 400});
        crawl = AddSprite(40, 50, {0, 255, 0});
        crawl->TopLeftY = 25;
        AddMovement({.Speed = 40, .Direction = 1, .Down = true, .Sprite = crawl});
    }

    // Taps the jump key: down for one idle pass, then up.
    void TapJump() {
        Hold(kJump);
        Frame();
        Hold(kJump, false);
    }

    // The lowest vertical speed over count passes: below 0 once a jump has started.
    float LowestSpeedY(int count) {
        float lowest = player->SpeedY;
        for (int i = 0; i < count; ++i) {
            Frame();
            lowest = std::min(lowest, player->SpeedY);
        }
        return lowest;
    }

    TSprite* crawl = nullptr;
};

// Walking right off a ledge: a jump pressed a few frames after the first frame in the air is
// still taken while the grace lasts.
TEST_F(ControlFeelTest, AJumpIsTakenJustAfterWalkingOffALedge) {
    struct Case {
        int coyoteMs;
        int framesOffTheLedge;
        bool jumps;
    };
    const Case cases[] = {
        {100, 0, true},
        {100, 2, true},
        {100, 6, false},
        {0, 0, false}, // no grace: a jump only from the ground
    };
    AddBlock(0, 300, 120, 20);
    Hold(kRight);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coyoteMs << " ms, " << c.framesOffTheLedge);
        source->CoyoteMs = c.coyoteMs;
        Start(60, 250);
        RespawnPlayer(*player);
        for (int i = 0; i < 100 && player->SpeedY == 0; ++i) {
            Frame();
        }
        ASSERT_GT(player->SpeedY, 0); // in the air
        Frames(c.framesOffTheLedge);
        Hold(kJump);
        Frame();
        Hold(kJump, false);
        EXPECT_EQ(player->SpeedY == -400, c.jumps);
    }
}

// Falling onto a floor, the jump key tapped some frames before the landing frame.
TEST_F(ControlFeelTest, AJumpPressedJustBeforeLandingIsTakenOnLanding) {
    struct Case {
        int bufferMs;
        int framesEarly;
        bool jumps;
    };
    const Case cases[] = {
        {100, 1, true},
        {100, 4, true},
        {100, 8, false},
        {0, 2, false}, // no buffer: the key must be held at the landing
    };
    AddBlock(0, 500, 800, 50);
    Hold(kRight);
    Start(100, 200);
    int landing = 0;
    while (!(player->Y == 450 && player->SpeedY == 0) && landing < 200) {
        Frame();
        ++landing;
    }
    ASSERT_LT(landing, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bufferMs << " ms, " << c.framesEarly);
        source->JumpBufferMs = c.bufferMs;
        Start(100, 200);
        RespawnPlayer(*player);
        Frames(landing - c.framesEarly - 1);
        TapJump();
        EXPECT_EQ(LowestSpeedY(c.framesEarly + 5) < 0, c.jumps);
    }
}

// The key held all the way up gives the full jump of an impulse of 400 at 50 frames a second
// (84 pixels, as before the key could cut it); let go early, the jump is much lower.
TEST_F(ControlFeelTest, LettingGoOfJumpEarlyGivesAShorterJump) {
    struct Case {
        int framesHeld;
        float lowest;
        float highest;
    };
    const Case cases[] = {
        {1, 10, 30},
        {6, 30, 60},
        {40, 83, 85},
    };
    AddBlock(0, 500, 800, 50);
    Hold(kRight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesHeld);
        Start(100, 450);
        RespawnPlayer(*player);
        Frame();
        Hold(kJump);
        float top = player->Y;
        for (int i = 0; i < 50; ++i) {
            if (i == c.framesHeld) {
                Hold(kJump, false);
            }
            Frame();
            top = std::min(top, player->Y);
        }
        Hold(kJump, false);
        EXPECT_GE(450 - top, c.lowest);
        EXPECT_LE(450 - top, c.highest);
    }
}

// A thorn flying at standing head height hits a standing player and passes over a crawling
// one; a crawling player under a low ceiling stays down after the key is let go.
TEST_F(ControlFeelTest, CrawlingLowersTheBox) {
    AddBlock(0, 500, 800, 50);
    TMunition* thorn = AddMunition(4);
    thorn->OnCollision = ocDisappear;
    thorn->Damage = 2;
    for (const bool crawling : {false, true}) {
        SCOPED_TRACE(crawling);
        Start(100, 450);
        RespawnPlayer(*player);
        Hold(kCrouch, crawling);
        Frame();
        EXPECT_EQ(player->Movement->Sprite == crawl, crawling);
        Launch(thorn, 400, 455, -1000, 0, {false, true, false});
        Frames(25);
        EXPECT_EQ(player->Life, crawling ? 10 : 8);
    }
    Hold(kCrouch, false);

    AddBlock(300, 440, 100, 20); // bottom at 460: under it only the crawling box fits
    Start(250, 450);
    RespawnPlayer(*player);
    Hold(kCrouch);
    Hold(kRight);
    Frames(100); // 40 pixels a second: x from 250 to about 330
    ASSERT_GT(player->X, 300);
    ASSERT_LT(player->X, 360);
    Hold(kCrouch, false);
    Hold(kRight, false);
    Frame();
    EXPECT_EQ(player->Movement->Sprite, crawl);
    EXPECT_EQ(player->Y, 450);
}

} // namespace
