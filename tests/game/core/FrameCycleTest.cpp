/*
 * Checks the per-frame pieces that work on the shared Playfield and GameEnv: camera clamping,
 * finding an element's frame in its sheet, the background offset, the frame-rate text, frame
 * timing, drawing placed objects and their repeats, cursor hiding, resuming after a pause,
 * clearing a level and counting secrets. Most tests build a HeadlessGame before they touch
 * Playfield, GameEnv or the back buffer. Each test sets only the fields the function under test
 * reads. Drawing tests read the result back from platform::BackBuffer() after GameFrame().
 */
#include "game/core/FrameCycle.h"
#include "game/content/Elts.h"
#include "game/content/Players.h"
#include "game/content/Sprites.h"
#include "game/core/InputUnit.h"
#include "game/drawing/WorldDrawing.h"
#include "game/presentation/FrameRate.h"
#include "game/presentation/GestionDX.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

struct CameraCase {
    int levelW, levelH;
    float x, y;
    int spriteW, spriteH;
    int scrollX, scrollY;
};

TEST(FrameCycle, CameraClamps) {
    HeadlessGame game;
    TSprite sprite;
    TMovement movement;
    movement.Sprite = &sprite;
    TPlayer player;
    player.Movement = &movement;
    Playfield->LocalPlayer = &player;
    // The expected scrolls centre the sprite, as 1000 + 40/2 - 400 = 620 and 1000 + 60/2 - 300 =
    // 730, then clamp to 0 and to the level size less 800 or 600, so 2900 + 20 - 400 = 2520
    // becomes 3000 - 800 = 2200. In a level smaller than that, the upper bound wins and the scroll
    // goes negative: 500 - 800 = -300 and 400 - 600 = -200.
    const CameraCase cases[] = {
        {800, 600, 400, 300, 40, 60, 0, 0},         {3000, 600, 2900, 100, 40, 60, 2200, 0},
        {3000, 600, 10, 10, 40, 60, 0, 0},          {500, 600, 300, 0, 40, 60, -300, 0},
        {3000, 2000, 1000, 1000, 40, 60, 620, 730}, {3000, 400, 0, 500, 0, 0, 0, -200},
    };
    for (const CameraCase& c : cases) {
        Playfield->LevelWidth = c.levelW;
        Playfield->LevelHeight = c.levelH;
        player.X = c.x;
        player.Y = c.y;
        sprite.FrameWidth = c.spriteW;
        sprite.FrameHeight = c.spriteH;
        UpdateCamera(*Playfield);
        EXPECT_EQ(Playfield->ScrollX, c.scrollX) << c.levelW << " " << c.x;
        EXPECT_EQ(Playfield->ScrollY, c.scrollY) << c.levelH << " " << c.y;
    }
    // player is a local, so LocalPlayer is cleared before it goes out of scope and leaves no
    // dangling pointer in Playfield.
    Playfield->LocalPlayer = nullptr;
}

TEST(FrameCycle, ElementFrameSourceTenFrames) {
    TWobElement e;
    e.Animated = true;
    e.FramesCount = 10;
    e.FPS = 5;
    e.FrameWidth = 50;
    e.FrameHeight = 30;
    e.FrameSeparator = 2;
    e.PictureWidth = 260;
    // Frames are 50 + 2 = 52 pixels apart and 260 / 52 = 5 fit in a row. Frame 7 is therefore
    // column 7 % 5 = 2 of row 7 / 5 = 1, and each coordinate starts after one leading separator.
    const TFrameSource src = ElementFrameSource(e, 7);
    EXPECT_EQ(src.X, 2 + 2 * 52);
    EXPECT_EQ(src.Y, 2 + 1 * 32);
}

struct OffsetCase {
    int bw, bh, lw, lh, scrollX, scrollY;
    int ox, oy;
};

TEST(FrameCycle, BackgroundOffsetStaysInsideThePicture) {
    HeadlessGame game;
    Playfield->Background = std::make_unique<TBackGround>();
    // Every expected offset lies between 0 and the picture's size less 800 across or 600 down, so
    // the screen-sized source area stays inside the picture. A picture as wide as the screen gives
    // 0 whatever the scroll.
    const OffsetCase cases[] = {
        {800, 600, 800, 600, 0, 0, 0, 0},        {800, 600, 1600, 600, 800, 0, 0, 0},
        {1200, 600, 4000, 600, 1400, 0, 200, 0}, {1200, 900, 4000, 1800, 3200, 1200, 400, 300},
        {1000, 600, 1100, 600, 300, 0, 200, 0},
    };
    for (const OffsetCase& c : cases) {
        Playfield->Background->Width = c.bw;
        Playfield->Background->Height = c.bh;
        Playfield->LevelWidth = c.lw;
        Playfield->LevelHeight = c.lh;
        Playfield->ScrollX = c.scrollX;
        Playfield->ScrollY = c.scrollY;
        const TFrameSource o = BackgroundOffset(*Playfield);
        EXPECT_EQ(o.X, c.ox) << c.bw << " " << c.lw << " " << c.scrollX;
        EXPECT_EQ(o.Y, c.oy) << c.bh << " " << c.lh << " " << c.scrollY;
    }
}

TEST(FrameCycle, CountFrameGivesFiftyFps) {
    HeadlessGame game;
    TFrameDisplaySys counter;
    StartFrameCount(counter);
    // Thirty frames 20 ms apart give 1000 / 20 = 50 frames per second, and FrameCount is back at 0
    // after the thirtieth frame.
    for (int i = 0; i < 30; ++i) {
        platform::AdvanceClock(20);
        CountFrame(counter);
    }
    EXPECT_EQ(counter.Text, "50 fps");
    EXPECT_EQ(counter.FrameCount, 0);
}

TEST(FrameCycle, FrameSecondsFromTheClock) {
    HeadlessGame game;
    Playfield->LastFrameTime = Now();
    platform::AdvanceClock(40);
    GameFrame();
    // LastFrameTime was set to Now() before the 40 ms step, so the frame measures 0.04 s and
    // stores the new time for the next frame.
    EXPECT_FLOAT_EQ(Playfield->FrameSeconds, 0.04f);
    EXPECT_EQ(Playfield->LastFrameTime, Now());
}

// An element picture 30 x 20 of one colour placed at (x, y) on layer 1.
TWobObject& PlaceBlock(HeadlessGame& game, int x, int y, platform::Rgb colour) {
    auto element = std::make_unique<TWobElement>();
    element->PictureWidth = 30;
    element->PictureHeight = 20;
    // The bitmap name carries the element's index, so each block gets its own file in its own
    // colour.
    element->Surface = LoadSurface(
        game.WriteBmp("data/bmp/block" + std::to_string(Elements.size()) + ".bmp", 30, 20, colour));
    Elements.push_back(std::move(element));
    auto object = std::make_unique<TWobObject>();
    object->EltIndex = static_cast<int>(Elements.size()) - 1;
    object->X = x;
    object->Y = y;
    Playfield->Layers[0].push_back(std::move(object));
    // Objects are held by unique_ptr, so the returned reference stays valid when later blocks grow
    // the layer.
    return *Playfield->Layers[0].back();
}

int CountColour(std::uint16_t colour) {
    int n = 0;
    for (std::uint16_t p : platform::BackBuffer().pixels) {
        n += p == colour ? 1 : 0;
    }
    return n;
}

TEST(FrameCycle, DrawsPlacedObjectsAndTheirColumns) {
    HeadlessGame game;
    constexpr platform::Rgb kGreen{0, 255, 0};
    TWobObject& plain = PlaceBlock(game, 10, 10, kGreen);
    GameFrame();
    EXPECT_EQ(CountColour(Px(kGreen)), 30 * 20);
    EXPECT_EQ(platform::BackBuffer().At(10, 10), Px(kGreen));

    // Down = 2 adds two more copies of the picture, and three whole blocks of 600 pixels show.
    plain.Down = 2;
    GameFrame();
    EXPECT_EQ(CountColour(Px(kGreen)), 30 * 20 * 3);

    plain.Down = 0;
    // With DownInf from Y 500, the tiles fill the 600 - 500 = 100 rows left, which is 30 x 100
    // pixels.
    plain.DownInf = true;
    plain.Y = 500;
    // Cleared so that green left by earlier frames is not counted.
    std::fill(platform::BackBuffer().pixels.begin(), platform::BackBuffer().pixels.end(), 0);
    GameFrame();
    EXPECT_EQ(CountColour(Px(kGreen)), 30 * 100) << "tiles run to the screen's bottom";

    // An inactive object draws nothing, its repeats included.
    plain.Active = false;
    std::fill(platform::BackBuffer().pixels.begin(), platform::BackBuffer().pixels.end(), 0);
    GameFrame();
    EXPECT_EQ(CountColour(Px(kGreen)), 0);
}

TEST(FrameCycle, AnimatedElementOutsideTheDrawableBoundsIsSafe) {
    HeadlessGame game;
    constexpr platform::Rgb kBlue{0, 0, 255};
    TWobObject& object = PlaceBlock(game, 0, 0, kBlue);
    TWobElement& e = *Elements.back();
    e.Animated = true;
    e.FrameWidth = 40; // wider than the picture: no whole frame per row
    e.FrameHeight = 20;
    e.FramesCount = 0;
    e.FPS = 0;
    // There is no whole frame in a row, no frames and no FPS, yet 100 ms of clock must leave
    // CurrentFrame at 0.
    platform::AdvanceClock(100);
    GameFrame();
    EXPECT_EQ(object.CurrentFrame, 0);
}

TEST(FrameCycle, PictureCursorHidesOnceTheMouseRested) {
    HeadlessGame game;
    TPicCursor& cursor = InputEvents->Mouse->Cursor;
    SetCursorVisible(cursor, true);
    GameEnv->LastMouseMove = Now();
    // At the same clock time as the last move the cursor stays visible; here one millisecond of
    // rest is enough to hide it.
    GameFrame();
    EXPECT_TRUE(cursor.Visible);
    platform::AdvanceClock(1);
    GameFrame();
    EXPECT_FALSE(cursor.Visible);
}

TEST(GlobalVar, ResumeAfterPauseShiftsGameTimes) {
    HeadlessGame game;
    Playfield->Player1 = std::make_unique<TPlayer>();
    TPlayer& p = *Playfield->Player1;
    p.LastHit = Now() - 500;
    Playfield->Ennemies.push_back(std::make_unique<TEnnemy>());
    Playfield->Ennemies[0]->LastShot = Now() - 100;
    Playfield->MessageStart = Now() - 1000;
    const TDateTime hit = p.LastHit;
    // The kept times stand 500, 100 and 1000 ms before the pause. ResumeAfterPause moves each of
    // them forward by the 5000 ms pause, so those gaps are unchanged.
    Playfield->PauseStart = Now();
    platform::AdvanceClock(5000);
    ResumeAfterPause();
    EXPECT_EQ(p.LastHit, hit + 5000);
    EXPECT_EQ(Now() - p.LastHit, 500) << "the protection keeps the time it had";
    EXPECT_EQ(Now() - Playfield->Ennemies[0]->LastShot, 100);
    EXPECT_EQ(Now() - Playfield->MessageStart, 1000);
    // LastFrameTime is reset as well, so the next frame's FrameSeconds does not include the pause.
    EXPECT_EQ(Playfield->LastFrameTime, Now());
}

TEST(GlobalVar, ClearLevelResetsAndFreesASharedDescriptionOnce) {
    HeadlessGame game;
    auto source = std::make_shared<TSrcPlayer>();
    std::weak_ptr<TSrcPlayer> watch = source;
    Playfield->Player1 = std::make_unique<TPlayer>();
    Playfield->Player2 = std::make_unique<TPlayer>();
    Playfield->Player1->Source = source;
    Playfield->Player2->Source = source;
    // After this reset only the two players hold the description, so it is freed once ClearLevel
    // drops both of them.
    source.reset();
    Playfield->NetworkGame = true;
    Playfield->LevelWidth = 1000;
    Playfield->ScrollX = 40;
    Playfield->MessageText = "x";
    ClearLevel();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Playfield->Player1, nullptr);
    EXPECT_EQ(Playfield->Player2, nullptr);
    EXPECT_EQ(Playfield->LevelWidth, 0);
    EXPECT_EQ(Playfield->ScrollX, 0);
    EXPECT_FALSE(Playfield->NetworkGame);
    EXPECT_TRUE(Playfield->MessageText.empty());
    // A second call on a level that is already cleared must also go through.
    ClearLevel();
}

TEST(GlobalVar, CountSecretObjectsCountsEachPlacement) {
    HeadlessGame game;
    PlaceBlock(game, 0, 0, {1, 1, 1});
    PlaceBlock(game, 0, 0, {1, 1, 1});
    Elements[1]->SecretPlace = true;
    auto again = std::make_unique<TWobObject>();
    again->EltIndex = 1;
    Playfield->Layers[3].push_back(std::move(again));
    // Element 1 is secret and placed twice, on layer 0 and on layer 3; the object of element 0 is
    // not counted.
    EXPECT_EQ(CountSecretObjects(), 2);
}

} // namespace
