#include "platform/Events.h"
#include "platform/Pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Key events pushed into SDL's queue, taken back as the game takes them. The controllers are
// opened so that events are taken without a window.
class EventsTest : public ::testing::Test {
  protected:
    EventsTest() { EXPECT_TRUE(platform::OpenPads()); }
    ~EventsTest() override { platform::ClosePads(); }

    static void Key(SDL_Scancode scancode, bool down, bool repeat) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // The key events taken now, as "down 27", "press 27", "up 27".
    static std::vector<std::string> Taken() {
        std::vector<std::string> taken;
        platform::InputEvent event;
        while (platform::PollEvent(event)) {
            switch (event.kind) {
            case platform::InputEvent::Kind::KeyDown:
                taken.push_back("down " + std::to_string(event.key));
                break;
            case platform::InputEvent::Kind::KeyUp:
                taken.push_back("up " + std::to_string(event.key));
                break;
            case platform::InputEvent::Kind::KeyPress:
                taken.push_back("press " + std::to_string(event.character));
                break;
            default:
                break;
            }
        }
        return taken;
    }
};

// A held Escape or Return answers one question only; held arrows keep repeating.
TEST_F(EventsTest, HeldAnswerKeysDoNotRepeatButArrowsDo) {
    Taken();
    Key(SDL_SCANCODE_ESCAPE, true, false);
    Key(SDL_SCANCODE_ESCAPE, true, true);
    Key(SDL_SCANCODE_RETURN, true, false);
    Key(SDL_SCANCODE_RETURN, true, true);
    Key(SDL_SCANCODE_DOWN, true, false);
    Key(SDL_SCANCODE_DOWN, true, true);
    Key(SDL_SCANCODE_ESCAPE, true, true);
    Key(SDL_SCANCODE_ESCAPE, false, false);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"down 27", "press 27", "down 13", "press 13",
                                                 "down 40", "down 40", "up 27"}));
}

} // namespace
