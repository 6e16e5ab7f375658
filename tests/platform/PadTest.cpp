/*
 * Drives the controller layer with virtual and scripted controllers and reads it back two ways:
 * PollEvent for the presses it reports, and IsPadButtonDown for what is held. A plug, unplug,
 * button or stick change shows in the held state only once Events has drained the queue. The
 * fixture opens the controllers for each test and closes them afterwards.
 */
#include "platform/Pad.h"
#include "platform/Events.h"
#include "support/TempDir.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class PadTest : public ::testing::Test {
  protected:
    PadTest() { EXPECT_TRUE(platform::OpenPads()); }
    ~PadTest() override { platform::ClosePads(); }

    // The buttons reported down by the events taken now.
    static std::vector<int> Events() {
        // Only presses are kept; releases and other events are taken and dropped.
        std::vector<int> pressed;
        platform::InputEvent event;
        while (platform::PollEvent(event)) {
            if (event.kind == platform::InputEvent::Kind::PadDown) {
                pressed.push_back(event.key);
            }
        }
        return pressed;
    }
};

TEST_F(PadTest, ButtonsOfThePlayingControllerAreHeldAndReported) {
    EXPECT_FALSE(platform::PadConnected());
    VirtualPad pad;
    // The attach counts only once its event is taken.
    Events();
    EXPECT_TRUE(platform::PadConnected());
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Events(), (std::vector<int>{platform::kPadSouth, platform::kPadStart}));
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadSouth));
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadEast));
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    // A release reports no press, yet it still clears the held state.
    EXPECT_EQ(Events(), std::vector<int>{});
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadSouth));
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadStart));
    pad.Detach();
    Events();
    EXPECT_FALSE(platform::PadConnected());
    // Unplugging clears what that controller held, here Start.
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadStart));
}

TEST_F(PadTest, TheStickPastTheDeadZoneHoldsTheDpad) {
    VirtualPad pad;
    Events();
    // A stick exactly at the dead zone counts as centred, and one unit past it holds the
    // direction. A negative y leans up, so 20000, -20000 holds up and right together.
    const struct {
        int x;
        int y;
        std::vector<int> held;
    } cases[] = {
        {0, 0, {}},
        {-platform::kPadDeadZone, platform::kPadDeadZone, {}},
        {-platform::kPadDeadZone - 1, 0, {platform::kPadLeft}},
        {32767, 0, {platform::kPadRight}},
        {20000, -20000, {platform::kPadUp, platform::kPadRight}},
        {0, 32767, {platform::kPadDown}},
    };
    for (const auto& c : cases) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        Events();
        std::vector<int> held;
        for (int b :
             {platform::kPadUp, platform::kPadDown, platform::kPadLeft, platform::kPadRight}) {
            if (platform::IsPadButtonDown(b)) {
                held.push_back(b);
            }
        }
        // Both lists are sorted so that they compare as sets, whatever order a case lists its
        // directions in.
        std::sort(held.begin(), held.end());
        std::vector<int> expected = c.held;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected) << c.x << ", " << c.y;
    }
    // Leaning further the same way is not a second press; coming back and leaning again is.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Y returns to centre first, so the left lean is the only press reported next.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadLeft});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(Events(), std::vector<int>{});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Events();
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadLeft});
}

TEST_F(PadTest, OnlyTheFirstControllerPlaysUntilItIsUnplugged) {
    VirtualPad first;
    VirtualPad second;
    Events();
    // The second controller is plugged in but not playing, so its X is neither reported nor held.
    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(Events(), std::vector<int>{});
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadWest));
    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadEast});
    first.Detach();
    Events();
    // The second controller still counts as connected, and the B held on the first is dropped with
    // it.
    EXPECT_TRUE(platform::PadConnected());
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadEast));
    // With the first unplugged, the second plays: once X is released and pressed again, it is
    // reported.
    second.Button(SDL_CONTROLLER_BUTTON_X, false);
    Events();
    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadWest});
}

// The controller that end-to-end tests play with: plugged in like any other, worked by lines.
TEST_F(PadTest, AScriptedControllerFollowsItsLines) {
    TempDir dir;
    const std::string path = dir.Path() + "pad";
    // A named pipe is the script source, so lines can be written a piece at a time.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Opened read-write and non-blocking, so the open returns even though no reader is attached
    // yet.
    const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(platform::OpenScriptedPad(path));
    Events();
    EXPECT_TRUE(platform::PadConnected());
    // "stick -32768 0" leans fully left, and "release so" has no line end yet.
    const std::string lines = "press south\nstick -32768 0\nrelease so";
    ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    const std::vector<int> pressed = Events();
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), platform::kPadSouth), pressed.end());
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), platform::kPadLeft), pressed.end());
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadSouth)); // half a line waits for its end
    // Ending the line lets the release take effect.
    ASSERT_EQ(write(writer, "uth\n", 4), 4);
    Events();
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadSouth));
    close(writer);
}

// A source that never runs dry is read a little each frame, and an endless line is dropped.
TEST_F(PadTest, AScriptedControllerBoundsWhatItReads) {
    // /dev/zero never ends and holds no line end, so each of the 100 frames has to return after a
    // bounded read.
    ASSERT_TRUE(platform::OpenScriptedPad("/dev/zero"));
    for (int frame = 0; frame < 100; ++frame) {
        Events();
    }
    // Closed here, so the second part opens a fresh scripted source.
    platform::ClosePads();

    TempDir dir;
    const std::string path = dir.Path() + "pad";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(platform::OpenScriptedPad(path));
    // A 20000-byte line, then a real line behind it.
    const std::string lines = std::string(20000, 'x') + "\npress south\n";
    ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    for (int frame = 0; frame < 10; ++frame) {
        Events();
    }
    // The overlong line is dropped, and the line after it is still read within the ten frames.
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadSouth));
    close(writer);
}

} // namespace
