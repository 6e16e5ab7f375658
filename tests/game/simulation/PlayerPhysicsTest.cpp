/*
 * Drives one player frame by frame on a wide floor and checks the resulting physics and drawing.
 * It covers travel as speed times frame time, acceleration toward a movement's speed, gravity and
 * landing, and being put out of the scenery. It also covers damage with two seconds of protection,
 * death and restart, the six teleport phases, and sprite animation and blinking read back from
 * back-buffer pixels. Frame advances the driven clock, by 20 ms unless given a length, and steps
 * the player. The drawing tests first lay a black background, so each frame's pixels come from
 * that frame alone.
 */
#include "PlayerWorld.h"

#include "game/content/Elts.h"
#include "game/drawing/WorldDrawing.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/Levls.h"
#include "platform/Clock.h"
#include "platform/Display.h"

#include <memory>
#include <vector>

namespace {

constexpr platform::Rgb kBlack{0, 0, 0};
constexpr platform::Rgb kWhite{255, 255, 255};
constexpr platform::Rgb kRed{255, 0, 0};
constexpr platform::Rgb kBlue{0, 0, 255};

// A floor whose top is at y = 500, wider than the level; the 40 x 50 player stands on it at
// y = 450.
class PlayerPhysicsTest : public PlayerWorld {
  protected:
    // Spans x -2000 to 4000 and y 500 to 550.
    PlayerPhysicsTest() { AddBlock(-2000, 500, 6000, 50); }

    // A black background, so that every frame starts from a clean picture.
    void UseBackground() {
        Playfield->Background = std::make_unique<TBackGround>();
        Playfield->Background->Picture =
            LoadSurface(game.WriteBmp("data/back/black.bmp", 800, 600, kBlack));
        Playfield->Background->Width = 800;
        Playfield->Background->Height = 600;
    }

    // Reads the back buffer's 16-bit pixel, which is compared against Px of a colour in the same
    // form.
    static std::uint16_t PixelAt(int x, int y) { return platform::BackBuffer().At(x, y); }
};

TEST_F(PlayerPhysicsTest, StandingOnTheFloorAddsNoGravity) {
    AddMovement({});
    Start(100, 450);
    Frames(10);
    EXPECT_EQ(player->Y, 450);
    EXPECT_EQ(player->SpeedY, 0);
    EXPECT_FALSE(player->Rising);
    EXPECT_FALSE(player->Falling);
}

// 100 pixels a second for 40 ms is 4 pixels, so x goes 100, 104, 108.
TEST_F(PlayerPhysicsTest, SpeedTimesFrameTimeMovesThePlayer) {
    AddMovement({.Speed = 100, .Direction = 1});
    Start(100, 450);
    Frame(40);
    EXPECT_EQ(player->X, 104);
    Frame(40);
    EXPECT_EQ(player->X, 108);
}

// A box that starts a frame inside the scenery is put back out the shortest way: out of the
// floor upward, out of a low ceiling downward.
TEST_F(PlayerPhysicsTest, BoxInsideTheSceneryIsPutOutTheShortestWay) {
    AddBlock(0, 300, 800, 30);
    AddMovement({});
    struct Case {
        float y;
        float expectedY;
    };
    // At 455 the box is 5 pixels into the floor and goes up to 450. At 326 its top is 4 pixels
    // into the block above, whose bottom is 330, and moving down 4 beats moving up 76.
    const Case cases[] = {{455, 450}, {326, 330}};
    for (const Case& c : cases) {
        Start(100, c.y);
        Frame();
        EXPECT_EQ(static_cast<int>(player->Y), c.expectedY) << c.y;
        EXPECT_FALSE(OverlapsBounds(CollisionBox(PlayerSprite(*player), player->X, player->Y)));
    }
}

TEST_F(PlayerPhysicsTest, WalkingOffALedgeFalls) {
    // Removes the wide floor, so the 120-wide ledge is the only ground.
    PlacedBounds.clear();
    AddBlock(0, 300, 120, 20);
    AddMovement({.Speed = 100, .Direction = 1});
    AddMovement({.Speed = 100, .Direction = 1, .Down = true});
    Start(60, 250);
    // 2 pixels a frame: the box leaves the ledge's right end (x = 120) after 30 frames.
    Frames(30);
    EXPECT_EQ(player->SpeedY, 0);
    // Gravity adds 20 a frame, 1000 pixels a second squared at 20 ms; Falling comes on only from
    // 60.
    const std::vector<float> speeds = {20, 40, 60, 80};
    const std::vector<bool> falling = {false, false, true, true};
    for (size_t i = 0; i < speeds.size(); ++i) {
        Frame();
        EXPECT_FLOAT_EQ(player->SpeedY, speeds[i]) << "frame " << i + 1 << " in the air";
        EXPECT_EQ(player->Falling, falling[i]) << "frame " << i + 1 << " in the air";
    }
    EXPECT_TRUE(player->Movement->Down); // control picks the falling movement
}

TEST_F(PlayerPhysicsTest, JumpRisesUntilTheCeilingStopsIt) {
    AddBlock(0, 330, 800, 70); // ceiling, bottom at y = 400
    AddMovement({});
    AddMovement({.Jump = 400});
    Start(100, 450);
    Hold(kJump);
    Frame();
    EXPECT_EQ(player->SpeedY, -400);
    EXPECT_TRUE(player->Rising);
    int frames = 0;
    while (player->SpeedY < 0 && frames < 50) {
        EXPECT_TRUE(player->Rising) << "frame " << frames;
        Frame();
        ++frames;
    }
    EXPECT_EQ(player->Y, 400); // the box's top on the ceiling
    EXPECT_EQ(player->SpeedY, 0);
    EXPECT_FALSE(player->Rising);
    // The 50 pixels to the ceiling take about 7 frames at the starting 8 pixels a frame.
    EXPECT_LT(frames, 10);
}

TEST_F(PlayerPhysicsTest, IncreaseAcceleratesTowardTheTargetSpeed) {
    struct Case {
        int increase;
        int frames;
        float speedX;
    };
    // Increase 200 adds 4 a frame: 4 after one frame, 296 after 74, capped at the 300 target from
    // 75 on; -1 jumps straight to the target.
    const Case cases[] = {
        {200, 1, 4}, {200, 74, 296}, {200, 75, 300}, {200, 100, 300}, {-1, 1, 300},
    };
    for (const Case& c : cases) {
        source->Movements.clear();
        AddMovement({.Speed = 300, .Direction = 1, .Increase = c.increase});
        Start(100, 450);
        player->SpeedX = 0;
        Frames(c.frames);
        EXPECT_FLOAT_EQ(player->SpeedX, c.speedX)
            << "increase " << c.increase << ", " << c.frames << " frames";
    }
}

TEST_F(PlayerPhysicsTest, SlowingDownKeepsToTheTarget) {
    AddMovement({.Speed = 100, .Direction = 1, .Increase = 1000});
    Start(100, 450);
    player->SpeedX = 300;
    Frame();
    // Increase 1000 takes 20 a frame off: 300 becomes 280, reaches 100 nine frames later and holds
    // there.
    EXPECT_FLOAT_EQ(player->SpeedX, 280);
    Frames(20);
    EXPECT_FLOAT_EQ(player->SpeedX, 100);
}

TEST_F(PlayerPhysicsTest, WallStopsThePlayer) {
    // At 6 pixels a frame the box's right edge, 40 past X, goes from 240 to the wall at 300 in 10
    // frames, so 15 frames leave X at 260.
    AddBlock(300, 0, 20, 500);
    AddMovement({.Speed = 300, .Direction = 1});
    Start(200, 450);
    Frames(15);
    EXPECT_EQ(player->X, 260); // the box's right edge on the wall
    EXPECT_EQ(player->SpeedX, 0);
    EXPECT_EQ(player->Y, 450);
}

TEST_F(PlayerPhysicsTest, ProtectionLastsTwoSeconds) {
    struct Case {
        int delayMs;
        int life;
    };
    // Protection covers the first 2000 ms inclusive; at 2001 the second hit takes 3 more.
    const Case cases[] = {{1500, 7}, {2000, 7}, {2001, 4}};
    for (const Case& c : cases) {
        player->Life = 10;
        player->Invulnerable = false;
        DamagePlayer(*player, 3);
        EXPECT_TRUE(player->Invulnerable);
        EXPECT_EQ(player->LastHit, Now());
        platform::AdvanceClock(c.delayMs);
        DamagePlayer(*player, 3);
        EXPECT_EQ(player->Life, c.life) << c.delayMs << " ms after the first hit";
    }
}

// The player cannot move while the beam runs, so nothing hurts it then.
TEST_F(PlayerPhysicsTest, NoDamageWhileTheBeamRuns) {
    for (const bool teleporting : {true, false}) {
        player->Life = 10;
        player->Invulnerable = false;
        player->Teleporting = teleporting;
        DamagePlayer(*player, 3);
        EXPECT_EQ(player->Life, teleporting ? 10 : 7) << teleporting;
    }
}

TEST_F(PlayerPhysicsTest, DamageEndsAtZeroLife) {
    struct Case {
        int life;
        int amount;
        int after;
        bool dies;
    };
    // Overkill stops at 0, zero or negative amounts do nothing, and a player already at 0 does not
    // die again, so DeathTime stays 0.
    const Case cases[] = {{3, 3, 0, true},   {3, 5, 0, true},  {3, 0, 3, false},
                          {3, -2, 3, false}, {0, 2, 0, false}, {3, 2, 1, false}};
    for (const Case& c : cases) {
        player->Life = c.life;
        player->Invulnerable = false;
        player->DeathTime = 0;
        // The clock moves each case, so the DeathTime check ties to this case's call.
        platform::AdvanceClock(10);
        DamagePlayer(*player, c.amount);
        EXPECT_EQ(player->Life, c.after) << c.life << " - " << c.amount;
        EXPECT_EQ(player->DeathTime, c.dies ? Now() : 0) << c.life << " - " << c.amount;
        if (c.dies) {
            EXPECT_FALSE(player->Invulnerable);
        }
    }
}

TEST_F(PlayerPhysicsTest, TeleportRunsItsSixPhases) {
    AddMovement({});
    Start(100, 450);
    player->Teleporting = true;
    player->TeleportPhase = 1;
    player->BeamX = 120;
    player->BeamY = 500;
    player->TeleportDestX = 600;
    player->TeleportDestY = 300;
    std::vector<int> phases{1};
    int framesInPhase1 = 0;
    float widest = 0;
    for (int frame = 0; frame < 300 && player->Teleporting; ++frame) {
        const int before = player->TeleportPhase;
        Frame();
        framesInPhase1 += before == 1 ? 1 : 0;
        widest = std::max(widest, player->BeamWidth);
        if (player->TeleportPhase != phases.back()) {
            phases.push_back(player->TeleportPhase);
            if (player->TeleportPhase == 3) {
                // Phase 3 puts the box's bottom on the destination: 300 minus the 50 height gives
                // Y 250.
                EXPECT_EQ(player->X, 600);
                EXPECT_EQ(player->Y, 250);
            }
            if (player->TeleportPhase == 4) {
                // The beam moves to the destination x plus half the 40 width, as it started at 120
                // for X 100.
                EXPECT_EQ(player->BeamX, 620);
                EXPECT_EQ(player->BeamY, 300);
            }
        }
        // Through phases 1 to 5 the player is held, so no gravity builds up.
        if (player->TeleportPhase < 6) {
            EXPECT_EQ(player->SpeedY, 0) << "phase " << player->TeleportPhase;
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(player->Teleporting);
    EXPECT_EQ(player->BeamWidth, 0);
    EXPECT_EQ(widest, 40);
    // 1.6 pixels a frame: the beam is 40 wide after half a second.
    EXPECT_GE(framesInPhase1, 25);
    EXPECT_LE(framesInPhase1, 26);
    // Placed with its bottom at 300, above the floor top at 500, the player falls once the beam
    // ends.
    EXPECT_GT(player->Y, 300);
    EXPECT_GT(player->SpeedY, 0); // falling freely once out of the beam
}

TEST_F(PlayerPhysicsTest, SkidSpriteShowsWhileTheSpeedRunsAgainst) {
    UseBackground();
    TSprite* skid = AddSprite(40, 50, kRed);
    TSprite* left = AddSprite(40, 50, kBlue);
    AddMovement({});
    AddMovement({.Speed = 300, .Direction = 1, .Increase = 1000});
    AddMovement({.Speed = 300, .Direction = -1, .Increase = 1000, .Sprite = left});
    AddMovement({.Direction = -1, .Skid = true, .Sprite = skid});
    Start(300, 450);
    // Starts running right at 300 while Left is held, so the speed runs against the request.
    player->Movement = source->Movements[1].get();
    player->SpeedX = 300;
    Hold(kLeft);
    Frame(); // control picks the left movement after this frame
    struct Step {
        int frames;
        platform::Rgb colour;
    };
    // Decelerating by 20 pixels per second each frame: positive for 13 frames, 0 at the 14th.
    const Step steps[] = {{1, kRed}, {10, kRed}, {4, kBlue}, {5, kBlue}};
    // Checked after 1, 11, 15 and 20 frames in all: red while SpeedX is still positive, blue once
    // it has crossed to the left.
    for (const Step& step : steps) {
        Frames(step.frames);
        // The box's middle column, at y 470 inside the 450 to 500 box.
        const int x = static_cast<int>(player->X) + 20;
        EXPECT_EQ(PixelAt(x, 470), Px(step.colour)) << "SpeedX " << player->SpeedX;
    }
    EXPECT_EQ(player->Movement->Sprite, left);
}

TEST_F(PlayerPhysicsTest, ProtectedPlayerBlinksEightTimesASecondAtAnyFrameRate) {
    UseBackground();
    AddMovement({});
    Start(100, 450);
    for (const int frameMs : {5, 10, 15}) {
        SCOPED_TRACE(frameMs);
        // Three seconds on ends the protection left by the previous rate's loop, so the player
        // shows white before the hit.
        platform::AdvanceClock(3000);
        Frame();
        ASSERT_EQ(PixelAt(120, 470), Px(kWhite));
        DamagePlayer(*player, 1);
        Frame(frameMs);
        bool shown = PixelAt(120, 470) == Px(kWhite);
        EXPECT_FALSE(shown);
        int changes = 0;
        // Eight blinks a second make 16 changes a second; the loop spans under a second after the
        // first hidden frame, giving 15 at each frame length.
        for (int ms = 2 * frameMs; ms <= 990; ms += frameMs) {
            Frame(frameMs);
            const bool now = PixelAt(120, 470) == Px(kWhite);
            changes += now != shown ? 1 : 0;
            shown = now;
        }
        EXPECT_EQ(changes, 15);
    }
    // Past the two seconds of protection, the player shows steadily again.
    platform::AdvanceClock(2000);
    Frames(2);
    EXPECT_EQ(PixelAt(120, 470), Px(kWhite));
}

TEST_F(PlayerPhysicsTest, SpriteShowsTheFrameOfTheClock) {
    UseBackground();
    // Ten 50 x 20 frames, five to a row with a 2-pixel separator, each a shade of its own.
    platform::Surface565 picture(260, 46);
    for (int frame = 0; frame < 10; ++frame) {
        // Frame n sits at x 2 + 52 × (n mod 5), y 2 + 22 × (n div 5), so the last column ends at
        // 260.
        const int x0 = 2 + (frame % 5) * 52;
        const int y0 = 2 + (frame / 5) * 22;
        for (int y = y0; y < y0 + 20; ++y) {
            for (int x = x0; x < x0 + 50; ++x) {
                // A red of 20n + 8 gives each frame its own shade, from 8 to 188.
                picture.At(x, y) = Px({static_cast<std::uint8_t>(20 * frame + 8), 0, 0});
            }
        }
    }
    TSprite s;
    s.Surface = LoadSurface(game.WriteBmp("data/bmp/frames.bmp", picture));
    s.FramesCount = 10;
    s.FrameWidth = 50;
    s.FrameHeight = 20;
    s.FrameSep = 2;
    s.PictureWidth = 260;
    s.FPS = 5;
    struct Case {
        int fps;
        int elapsedMs;
        int frame;
    };
    // Ten frames at 5 fps make a 2-second cycle. So 1400 ms is frame 7, 1999 is frame 9, 2000
    // wraps to 0, and 4300 is 300 ms in, frame 1. At 0 fps the first frame stays.
    const Case cases[] = {{5, 0, 0},    {5, 1400, 7}, {5, 1999, 9},
                          {5, 2000, 0}, {5, 4300, 1}, {0, 1400, 0}};
    for (const Case& c : cases) {
        s.FPS = c.fps;
        s.AnimStart = Now() - c.elapsedMs;
        DrawSprite(s, 100, 100);
        EXPECT_EQ(s.CurrentFrame, c.frame) << c.elapsedMs << " ms at " << c.fps << " fps";
        // Pixel (25, 10) inside the 50 x 20 frame drawn at (100, 100).
        EXPECT_EQ(PixelAt(125, 110), Px({static_cast<std::uint8_t>(20 * c.frame + 8), 0, 0}));
    }
    // Re-based to stay within one cycle of 2 seconds.
    s.FPS = 5;
    s.AnimStart = Now() - 4300;
    DrawSprite(s, 100, 100);
    EXPECT_EQ(s.AnimStart, Now() - 300);
    // Clipped at the screen's corner: only the frame's lower right part shows.
    s.AnimStart = Now();
    // Drawn at (-40, -15), only the frame's last 10 columns and 5 rows land on screen, at x 0 to 9
    // and y 0 to 4.
    DrawSprite(s, -40, -15);
    EXPECT_EQ(PixelAt(0, 0), Px({8, 0, 0}));
    EXPECT_EQ(PixelAt(9, 4), Px({8, 0, 0}));
    EXPECT_EQ(PixelAt(10, 0), Px(kBlack));
    EXPECT_EQ(PixelAt(0, 5), Px(kBlack));
}

TEST_F(PlayerPhysicsTest, LostLifeRestartsThePlayersAfterThreeSeconds) {
    AddMovement({});
    AddMovement({.MinLife = 0, .MaxLife = 0}); // dying
    TWobElement* bonus = NewElement();
    bonus->LifeGiven = 5;
    // An inactive object whose element gives life; the restart brings it back, as the end of the
    // test checks.
    TWobObject* used = NewObject(1);
    used->EltIndex = bonus->Index;
    used->Active = false;
    Start(100, 450);
    // Moved off the start x, so the restart shows in X returning to 100.
    player->X = 300;
    DamagePlayer(*player, 10);
    Frame();
    EXPECT_EQ(player->Lives, 1);
    EXPECT_EQ(player->LivesShown, 1);
    EXPECT_EQ(player->Movement, source->Movements[1].get());
    // With the 20 ms frame before and this frame's 20, the clock stands exactly 3000 ms after the
    // death; the player is still dead then and restarts on the next frame.
    platform::AdvanceClock(2960);
    Frame(); // exactly 3 seconds after the death
    EXPECT_EQ(player->Life, 0);
    Frame();
    EXPECT_EQ(player->Lives, 1);
    EXPECT_EQ(player->Life, 10);
    EXPECT_EQ(player->X, 100);
    EXPECT_FALSE(player->DeathCounted);
    EXPECT_TRUE(used->Active);
    EXPECT_FALSE(Playfield->GameOverRequested);
}

TEST_F(PlayerPhysicsTest, LastLifeLostEndsTheGame) {
    AddMovement({});
    Start(100, 450);
    player->Lives = 0;
    DamagePlayer(*player, 10);
    Frame();
    EXPECT_EQ(player->Lives, -1);
    EXPECT_EQ(player->LivesShown, 2);
    // The 20 ms of the first frame plus 149 × 20 make 3000 ms after the death: no game over yet;
    // it comes on the following frame.
    Frames(149); // exactly 3 seconds after the death
    EXPECT_FALSE(Playfield->GameOverRequested);
    Frame();
    EXPECT_TRUE(Playfield->GameOverRequested);
    EXPECT_EQ(player->Lives, -1);
    EXPECT_EQ(player->Life, 0);
}

TEST_F(PlayerPhysicsTest, RespawnRestoresTheStartState) {
    const TMovement* stand = AddMovement({});
    Start(100, 450);
    player->RespawnX = 50;
    player->RespawnY = 60;
    player->X = 400;
    player->SpeedX = 80;
    player->SpeedY = -30;
    player->Rising = true;
    player->Life = 2;
    player->Invulnerable = true;
    player->Movement = nullptr;
    // Puts the player back at its respawn point with no speed, full life, no protection and the
    // standing movement, whose sprite animation restarts now.
    RespawnPlayer(*player);
    EXPECT_EQ(player->X, 50);
    EXPECT_EQ(player->Y, 60);
    EXPECT_EQ(player->SpeedX, 0);
    EXPECT_EQ(player->SpeedY, 0);
    EXPECT_FALSE(player->Rising);
    EXPECT_EQ(player->Life, 10);
    EXPECT_FALSE(player->Invulnerable);
    EXPECT_EQ(player->Movement, stand);
    EXPECT_EQ(stand->Sprite->AnimStart, Now());
}

} // namespace
