#include "game/core/AppLoop.h"

#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/core/EngineSettings.h"
#include "game/core/FramePacer.h"
#include "game/core/InputUnit.h"
#include "platform/Display.h"
#include "platform/Events.h"

#include <chrono>
#include <thread>

namespace {

// How long the loop sleeps between passes while the window is inactive or minimised.
constexpr int kInactiveWaitMs = 100;

TIdleHandler idleHandler;
std::function<void()> networkPoll;
bool terminated = false;
bool windowActive = true;

// F11 and Alt+Enter switch between full screen and a window; Engine.ini remembers the choice.
bool IsScreenSwitch(const platform::InputEvent& event) {
    return event.kind == platform::InputEvent::Kind::KeyDown &&
           (event.key == vk::F11 || (event.key == vk::Return && event.shift.alt));
}

void SwitchFullScreen() {
    const bool on = !platform::IsFullScreen();
    platform::SetFullScreen(on);
    WriteEngineSetting("Display", "FullScreen", on ? "True" : "False");
}

std::int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int LoopFrameRate() {
    return ChooseFrameRate(platform::DisplayRefreshRate(),
                           ReadEngineSetting("Display", "FrameRate"));
}

// After a pass: a pass that wants the next frame sleeps until it is due; one that waits for
// input sleeps until an event comes or the next frame is due (a menu's animation), or longer
// while the window rests. Only a window is paced: a run without one (tests, tools) goes as fast
// as it can.
void WaitAfterPass(bool more, TFramePacer& pacer) {
    if (!platform::DisplayHasWindow()) {
        if (!more) {
            platform::WaitForEvents(kInactiveWaitMs);
        }
        return;
    }
    pacer.PassEnded(SteadyMicroseconds());
    const std::int64_t wait = pacer.TimeToNextFrame(SteadyMicroseconds());
    if (more && MainWindowActive()) {
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    } else {
        platform::WaitForEvents(MainWindowActive() ? static_cast<int>((wait + 999) / 1000)
                                                   : kInactiveWaitMs);
    }
}

} // namespace

void SetNetworkPoll(std::function<void()> poll) {
    networkPoll = std::move(poll);
}

void SetIdleHandler(TIdleHandler handler) {
    idleHandler = std::move(handler);
}

TIdleHandler GetIdleHandler() {
    return idleHandler;
}

bool MainWindowActive() {
    return windowActive;
}

void SetMainWindowActive(bool active) {
    windowActive = active;
}

void Terminate() {
    terminated = true;
}

bool Terminated() {
    return terminated || FatalErrorRaised();
}

void ResetAppLoop() {
    terminated = false;
    windowActive = true;
}

bool RunLoopTurn() {
    platform::InputEvent event;
    while (!Terminated() && platform::PollEvent(event)) {
        switch (event.kind) {
        case platform::InputEvent::Kind::Quit:
            Terminate();
            break;
        case platform::InputEvent::Kind::Activate:
            SetMainWindowActive(true);
            break;
        case platform::InputEvent::Kind::Deactivate:
            SetMainWindowActive(false);
            break;
        default:
            if (IsScreenSwitch(event)) {
                SwitchFullScreen();
            } else if (InputEvents) {
                DispatchInputEvent(*InputEvents, event);
            }
            break;
        }
    }
    if (Terminated()) {
        return false;
    }
    if (networkPoll) {
        networkPoll();
    }
    bool done = true;
    // A copy: the handler may put another in its place while it runs.
    const TIdleHandler handler = idleHandler;
    if (handler) {
        handler(done);
    }
    return !done;
}

int RunMessageLoop() {
    platform::SetDisplayLostHandler([] { WriteLog("The connection to the display was lost."); });
    TFramePacer pacer(LoopFrameRate());
    while (!Terminated()) {
        const bool more = RunLoopTurn();
        if (!Terminated()) {
            WaitAfterPass(more, pacer);
        }
    }
    platform::SetDisplayLostHandler(nullptr);
    return FatalErrorRaised() ? 1 : 0;
}
