#include "game/core/AppLoop.h"
#include "game/core/FrameCycle.h"
#include "game/core/FramePacer.h"
#include "game/state/GlobalVar.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Post(platform::InputEvent::Kind kind) {
    platform::InputEvent event;
    event.kind = kind;
    platform::PostEvent(event);
}

// While the window is inactive a pass of the loop draws nothing, moves no game time and lets
// the loop wait; once active again the next pass plays a frame and asks for the next one.
TEST(AppLoop, InactiveWindowRestsWithoutDrawing) {
    HeadlessGame game;
    std::vector<std::uint16_t>& pixels = platform::BackBuffer().pixels;
    std::fill(pixels.begin(), pixels.end(), std::uint16_t{0x1234});
    Playfield->LastFrameTime = Now();
    const TDateTime start = Playfield->LastFrameTime;
    platform::AdvanceClock(20);

    Post(platform::InputEvent::Kind::Deactivate);
    EXPECT_FALSE(RunLoopTurn());
    EXPECT_FALSE(MainWindowActive());
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p == 0x1234; }));
    EXPECT_EQ(Playfield->LastFrameTime, start);
    bool done = false;
    OnGameIdle(done);
    EXPECT_TRUE(done);

    Post(platform::InputEvent::Kind::Activate);
    EXPECT_TRUE(RunLoopTurn());
    EXPECT_EQ(Playfield->LastFrameTime, Now());
    OnGameIdle(done);
    EXPECT_FALSE(done);
}

// Passes at 60 frames a second (a period of 16,666 µs): (when the pass ended, the wait then).
TEST(FramePacer, FramesFallOnAGrid) {
    TFramePacer pacer(60);
    ASSERT_EQ(pacer.Period(), 16666);
    struct Pass {
        std::int64_t end;
        std::int64_t wait;
    };
    const Pass passes[] = {
        {1'000'000, 16666},          // the first frame starts the grid
        {1'005'000, 11666},          // an early pass (an event) keeps the deadline
        {1'016'666 + 3'000, 13666},  // a late frame does not push the grid
        {1'033'332 + 40'000, 16666}, // more than a period behind: the grid starts again
        {1'073'332 + 16'666, 16666},
    };
    for (const Pass& p : passes) {
        pacer.PassEnded(p.end);
        EXPECT_EQ(pacer.TimeToNextFrame(p.end), p.wait) << p.end;
    }
    EXPECT_EQ(pacer.TimeToNextFrame(2'000'000), 0);
}

TEST(FramePacer, RateFromTheScreenOrTheSetting) {
    struct Case {
        int screen;
        const char* setting;
        int rate;
    };
    const Case cases[] = {
        {0, "", 60},     {75, "", 75},      {60, "120", 120}, {144, "120", 144},  {60, "30", 60},
        {60, "abc", 60}, {60, "90fps", 60}, {60, "-5", 60},   {60, "5000", 1000}, {2000, "", 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseFrameRate(c.screen, c.setting), c.rate) << c.screen << " " << c.setting;
    }
}

} // namespace
