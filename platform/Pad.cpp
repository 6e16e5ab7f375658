#include "platform/Pad.h"

#include <SDL.h>
#include <array>
#include <vector>

namespace platform {

namespace {

struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};

bool started = false;
std::vector<OpenPad> pads; // in connection order; the first plays
std::array<bool, kPadButtonCount> buttons{};
std::array<bool, kPadButtonCount> stick{}; // only the four D-pad codes are used

int PadButtonOf(int sdlButton) {
    return sdlButton >= SDL_CONTROLLER_BUTTON_A && sdlButton <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT
               ? sdlButton + 1
               : kPadNone;
}

bool Playing(SDL_JoystickID id) {
    return !pads.empty() && pads.front().id == id;
}

void Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const OpenPad& pad : pads) {
        if (pad.id == id) {
            return;
        }
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        pads.push_back(OpenPad{controller, id});
    }
}

void Close(SDL_JoystickID id) {
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        if (it->id == id) {
            if (it == pads.begin()) {
                ReleaseAllPadButtons();
            }
            SDL_GameControllerClose(it->controller);
            pads.erase(it);
            return;
        }
    }
}

// One axis of the left stick holds one of two D-pad directions past the dead zone.
void LeanStick(int value, int negative, int positive, std::vector<int>& pressed) {
    const bool wasNegative = stick[static_cast<size_t>(negative)];
    const bool wasPositive = stick[static_cast<size_t>(positive)];
    stick[static_cast<size_t>(negative)] = value < -kPadDeadZone;
    stick[static_cast<size_t>(positive)] = value > kPadDeadZone;
    if (!wasNegative && stick[static_cast<size_t>(negative)]) {
        pressed.push_back(negative);
    }
    if (!wasPositive && stick[static_cast<size_t>(positive)]) {
        pressed.push_back(positive);
    }
}

} // namespace

bool OpenPads() {
    if (!started) {
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (started) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            Open(i);
        }
    }
    return started;
}

void ClosePads() {
    for (const OpenPad& pad : pads) {
        SDL_GameControllerClose(pad.controller);
    }
    pads.clear();
    ReleaseAllPadButtons();
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started = false;
    }
}

bool PadsOpen() {
    return started;
}

bool PadConnected() {
    return !pads.empty();
}

bool TrackPadEvent(const SDL_Event& event, std::vector<int>& pressed) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = PadButtonOf(event.cbutton.button);
        if (button != kPadNone && Playing(event.cbutton.which)) {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            buttons[static_cast<size_t>(button)] = down;
            if (down) {
                pressed.push_back(button);
            }
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (Playing(event.caxis.which)) {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                LeanStick(event.caxis.value, kPadLeft, kPadRight, pressed);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                LeanStick(event.caxis.value, kPadUp, kPadDown, pressed);
            }
        }
        return true;
    default:
        return false;
    }
}

bool IsPadButtonDown(int button) {
    if (button <= kPadNone || button >= kPadButtonCount) {
        return false;
    }
    return buttons[static_cast<size_t>(button)] || stick[static_cast<size_t>(button)];
}

void SetPadButtonDown(int button, bool down) {
    if (button > kPadNone && button < kPadButtonCount) {
        buttons[static_cast<size_t>(button)] = down;
    }
}

void ReleaseAllPadButtons() {
    buttons.fill(false);
    stick.fill(false);
}

} // namespace platform
