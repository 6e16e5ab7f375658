#include "platform/Pad.h"
#include "platform/Events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Controllers made by SDL itself, attached and detached as a player plugs pads in and out.
class PadTest : public ::testing::Test {
  protected:
    PadTest() { EXPECT_TRUE(platform::OpenPads()); }
    ~PadTest() override {
        for (const Virtual& pad : pads) {
            SDL_JoystickClose(pad.joystick);
        }
        platform::ClosePads();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    struct Virtual {
        SDL_JoystickID id = -1;
        SDL_Joystick* joystick = nullptr;
    };

    // Plugs a controller in; the game sees it at its next look at the events.
    SDL_Joystick* Attach() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        Virtual pad{SDL_JoystickGetDeviceInstanceID(index), SDL_JoystickOpen(index)};
        pads.push_back(pad);
        Events();
        return pad.joystick;
    }

    void Detach(SDL_Joystick* joystick) {
        for (auto it = pads.begin(); it != pads.end(); ++it) {
            if (it->joystick == joystick) {
                const int index = DeviceIndex(it->id);
                SDL_JoystickClose(joystick);
                SDL_JoystickDetachVirtual(index);
                pads.erase(it);
                break;
            }
        }
        Events();
    }

    static int DeviceIndex(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                return i;
            }
        }
        return -1;
    }

    // The buttons reported down by the events taken now.
    static std::vector<int> Events() {
        SDL_JoystickUpdate();
        std::vector<int> pressed;
        platform::InputEvent event;
        while (platform::PollEvent(event)) {
            if (event.kind == platform::InputEvent::Kind::PadDown) {
                pressed.push_back(event.key);
            }
        }
        return pressed;
    }

    std::vector<Virtual> pads;
};

TEST_F(PadTest, ButtonsOfThePlayingControllerAreHeldAndReported) {
    EXPECT_FALSE(platform::PadConnected());
    SDL_Joystick* pad = Attach();
    EXPECT_TRUE(platform::PadConnected());
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Events(), (std::vector<int>{platform::kPadSouth, platform::kPadStart}));
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadSouth));
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadEast));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(Events(), std::vector<int>{});
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadSouth));
    EXPECT_TRUE(platform::IsPadButtonDown(platform::kPadStart));
    Detach(pad);
    EXPECT_FALSE(platform::PadConnected());
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadStart));
}

TEST_F(PadTest, TheStickPastTheDeadZoneHoldsTheDpad) {
    SDL_Joystick* pad = Attach();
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
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(c.x));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(c.y));
        Events();
        std::vector<int> held;
        for (int b :
             {platform::kPadUp, platform::kPadDown, platform::kPadLeft, platform::kPadRight}) {
            if (platform::IsPadButtonDown(b)) {
                held.push_back(b);
            }
        }
        std::sort(held.begin(), held.end());
        std::vector<int> expected = c.held;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected) << c.x << ", " << c.y;
    }
    // Leaning further the same way is not a second press; coming back and leaning again is.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadLeft});
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(Events(), std::vector<int>{});
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Events();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadLeft});
}

TEST_F(PadTest, OnlyTheFirstControllerPlaysUntilItIsUnplugged) {
    SDL_Joystick* first = Attach();
    SDL_Joystick* second = Attach();
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_X, 1);
    EXPECT_EQ(Events(), std::vector<int>{});
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadWest));
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_B, 1);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadEast});
    Detach(first);
    EXPECT_TRUE(platform::PadConnected());
    EXPECT_FALSE(platform::IsPadButtonDown(platform::kPadEast));
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_X, 0);
    Events();
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_X, 1);
    EXPECT_EQ(Events(), std::vector<int>{platform::kPadWest});
}

} // namespace
