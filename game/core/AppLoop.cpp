#include "game/core/AppLoop.h"

#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/core/EngineSettings.h"
#include "game/core/InputUnit.h"
#include "platform/Display.h"
#include "platform/Events.h"

namespace {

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
    while (!Terminated()) {
        if (!RunLoopTurn() && !Terminated()) {
            platform::WaitForEvents(100);
        }
    }
    return FatalErrorRaised() ? 1 : 0;
}
