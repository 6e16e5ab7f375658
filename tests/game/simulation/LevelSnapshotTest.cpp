// A level in play as a value: a snapshot put back replays the same frames, and two copies
// stepped in turn stay equal to each other and to a run that was never interrupted.
#include "support/DemoRoutes.h"

#include "game/base/AppPaths.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/core/FrameCycle.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/LevelSnapshot.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFrameMs = 20;

// A demo level loaded from the built data, played headless with a hand-driven clock along its
// route: Run and Right held, Jump held on the route's frames and the next.
class DemoLevel {
  public:
    explicit DemoLevel(const std::string& level) : route_(DemoRoutes().at(level)) {
        platform::SetMessageBoxHandler(
            [](const std::string&, const std::string&, platform::MessageIcon) {});
        ClearFatalError();
        const char* bin = std::getenv("WOBBLE_BIN_DIR");
        AppDir = std::string(bin != nullptr ? bin : ".") + "/";
        GameEnv = std::make_unique<TGameEnv>();
        Playfield = std::make_unique<TPlayfield>();
        if (InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight) != 0) {
            throw std::runtime_error("no headless display");
        }
        InitHud(); // drops the icons an earlier display left
        platform::DriveClockManually(1'000'000);
        platform::SeedRandom(0);
        std::string error;
        if (!StartLevel(level, &error)) {
            throw std::runtime_error(error);
        }
        Playfield->LocalPlayer = Playfield->Player1.get();
        Playfield->LastFrameTime = Now();
    }

    ~DemoLevel() {
        for (TFlyingIcon& icon : Playfield->FlyingIcons) {
            ReleaseSurface(icon.Picture);
        }
        Playfield->FlyingIcons.clear();
        ClearLevel();
        Playfield.reset();
        GameEnv.reset();
        UnloadDirectDraw();
        ReleaseDirectDraw();
        platform::ReleaseAllKeys();
        platform::UseRealClock();
        platform::SetMessageBoxHandler(nullptr);
    }

    DemoLevel(const DemoLevel&) = delete;
    DemoLevel& operator=(const DemoLevel&) = delete;

    // Frame `frame` of the route: the clock moves, the keys are set, the rules step and the
    // player control reads the keys.
    void Play(int frame) const {
        platform::AdvanceClock(kFrameMs);
        platform::ReleaseAllKeys();
        const bool jump = std::any_of(route_.Jumps.begin(), route_.Jumps.end(),
                                      [frame](int j) { return j == frame || j + 1 == frame; });
        for (const TAction action : {kaRun, kaRight, kaJump}) {
            const bool held = action != kaJump || jump;
            platform::SetVirtualKeyDown(GameEnv->Keys[static_cast<size_t>(action)], held);
        }
        StepSinceLastFrame(*Playfield);
        ControlPlayer(*Playfield);
    }

    void Play(int first, int last) const {
        for (int frame = first; frame <= last; ++frame) {
            Play(frame);
        }
    }

  private:
    const TDemoRoute& route_;
};

struct Case {
    const char* level;
    int mid;  // the frame the snapshot is taken after
    int span; // frames played from it
};

// Levels with enemies, shots, collected objects and flying icons at those frames.
constexpr Case kCases[] = {
    {"premiers_pas.lev", 400, 300},
    {"grotte.lev", 900, 300},
    {"final.lev", 1100, 300},
    {"lac.lev", 500, 300},
};

TEST(LevelSnapshot, RestoredSnapshotReplaysTheSameFrames) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        const DemoLevel level(c.level);
        level.Play(1, c.mid);
        const TLevelSnapshot mid = CaptureLevel(*Playfield);
        level.Play(c.mid + 1, c.mid + c.span);
        const TLevelSnapshot first = CaptureLevel(*Playfield);
        ASSERT_NE(first, mid) << "the level does not move";

        RestoreLevel(*Playfield, mid);
        EXPECT_EQ(CaptureLevel(*Playfield), mid) << "the restored level differs from its snapshot";
        EXPECT_EQ(Playfield->LocalPlayer, Playfield->Player1.get());
        level.Play(c.mid + 1, c.mid + c.span);
        EXPECT_EQ(CaptureLevel(*Playfield), first) << "the replay differs";
    }
}

// Two copies of one level taken mid-way and stepped a frame each in turn: neither leaks into
// the other, and both end where one run straight on from the same point ends.
TEST(LevelSnapshot, CopiesSteppedInTurnMatchAnUninterruptedRun) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        const DemoLevel level(c.level);
        level.Play(1, c.mid);
        const TLevelSnapshot mid = CaptureLevel(*Playfield);
        TLevelSnapshot a = mid;
        TLevelSnapshot b = mid;
        for (int frame = c.mid + 1; frame <= c.mid + c.span; ++frame) {
            RestoreLevel(*Playfield, a);
            level.Play(frame);
            a = CaptureLevel(*Playfield);
            RestoreLevel(*Playfield, b);
            level.Play(frame);
            b = CaptureLevel(*Playfield);
            ASSERT_EQ(a, b) << "frame " << frame;
        }
        RestoreLevel(*Playfield, mid);
        level.Play(c.mid + 1, c.mid + c.span);
        EXPECT_EQ(CaptureLevel(*Playfield), a);
    }
}

} // namespace
