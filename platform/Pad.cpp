/*
 * Tracks game controllers through SDL. Every controller is opened and kept in connection order,
 * but only the first one's button and left-stick events change the held state. Stick directions
 * past the dead zone are kept in their own array under the D-pad codes, so IsPadButtonDown reports
 * a D-pad direction held by either. A scripted pad is a virtual SDL joystick driven by text lines
 * read without blocking from a file, one buffer a frame; OpenPads must succeed before it can be
 * attached.
 */
#include "platform/Pad.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// An open controller and its SDL instance id, which stays the same while the device indexes shift.
struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};

bool started = false;
std::vector<OpenPad> pads; // in connection order; the first plays
std::array<bool, kPadButtonCount> buttons{};
std::array<bool, kPadButtonCount> stick{}; // only the four D-pad codes are used

// Shifts SDL's numbering up by one: SDL's button A (0) becomes 1. Buttons past D-pad right give
// kPadNone.
int PadButtonOf(int sdlButton) {
    return sdlButton >= SDL_CONTROLLER_BUTTON_A && sdlButton <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT
               ? sdlButton + 1
               : kPadNone;
}

bool Playing(SDL_JoystickID id) {
    return !pads.empty() && pads.front().id == id;
}

// Skips joysticks that are not controllers and instances already open, so a device-added event for
// a pad opened by OpenPads adds no duplicate.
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

// When the playing pad leaves, held buttons are released first, so nothing stays down; the next
// pad in the list then becomes the one that plays.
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

// State of the scripted pad: the file it reads, its virtual joystick, and a partial line carried
// over between frames.
struct Script {
    int fd = -1;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
    std::string pending; // the start of a line not yet ended
};
Script script;
// Longest partial line kept; anything longer is dropped, since no command is that long.
constexpr size_t kMaxScriptLine = 256;

// Listed in SDL's button order, so a name's index is the button number set on the virtual
// joystick.
constexpr const char* kScriptButtons[] = {"south",     "east",  "west",   "north",  "back",
                                          "guide",     "start", "lstick", "rstick", "lshoulder",
                                          "rshoulder", "up",    "down",   "left",   "right"};

// Lines read "stick X Y", "press NAME" or "release NAME"; any other line changes nothing. Missing
// numbers read as 0, and values are clamped, so "stick 40000" sets x to 32767 and y to 0.
void ApplyScriptLine(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "stick") {
        int x = 0;
        int y = 0;
        words >> x >> y;
        SDL_JoystickSetVirtualAxis(script.joystick, SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(std::clamp(x, -32768, 32767)));
        SDL_JoystickSetVirtualAxis(script.joystick, SDL_CONTROLLER_AXIS_LEFTY,
                                   static_cast<Sint16>(std::clamp(y, -32768, 32767)));
        return;
    }
    std::string name;
    words >> name;
    for (int b = 0; b < kPadButtonCount - 1; ++b) {
        if (name == kScriptButtons[b] && (verb == "press" || verb == "release")) {
            SDL_JoystickSetVirtualButton(script.joystick, b, verb == "press" ? 1 : 0);
        }
    }
}

} // namespace

// The descriptor is non-blocking, so reading an empty pipe returns at once. On failure after open,
// the descriptor stays open until ClosePads.
bool OpenScriptedPad(const std::string& path) {
    if (!OpenPads()) {
        return false;
    }
    script.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (script.fd < 0) {
        return false;
    }
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    script.joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    script.id = index >= 0 ? SDL_JoystickGetDeviceInstanceID(index) : -1;
    return script.joystick != nullptr;
}

void ReadScriptedPad() {
    if (script.joystick == nullptr) {
        return;
    }
    // One buffer a frame at most, so that a source that never runs dry (a device, a huge file)
    // neither stalls the frame nor fills memory; the rest waits for the next frames.
    std::array<char, 4096> buffer{};
    const ssize_t count = read(script.fd, buffer.data(), buffer.size());
    if (count > 0) {
        script.pending.append(buffer.data(), static_cast<size_t>(count));
    }
    // Applies each complete line and keeps the unfinished rest for the next frame.
    for (size_t end = script.pending.find('\n'); end != std::string::npos;
         end = script.pending.find('\n')) {
        ApplyScriptLine(script.pending.substr(0, end));
        script.pending.erase(0, end + 1);
    }
    if (script.pending.size() > kMaxScriptLine) {
        script.pending.clear(); // no command is that long
    }
}

// Starts SDL's controller subsystem once; each call scans again and opens any controllers not yet
// open.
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

// The virtual joystick is detached by instance id, because its device index may have shifted since
// it was attached.
void ClosePads() {
    if (script.joystick != nullptr) {
        SDL_JoystickClose(script.joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == script.id) {
                SDL_JoystickDetachVirtual(i);
            }
        }
    }
    if (script.fd >= 0) {
        close(script.fd);
    }
    script = Script{};
    for (const OpenPad& pad : pads) {
        SDL_GameControllerClose(pad.controller);
    }
    pads.clear();
    // Clears held state so a pad reopened later starts with nothing held.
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

// Returns true for every controller event, including ones ignored because they come from a pad
// that is not playing, so the caller knows the event is taken. Only new button presses go into
// pressed; releases change held state alone.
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
    // Held when either the button itself or the stick direction under the same code is held.
    return buttons[static_cast<size_t>(button)] || stick[static_cast<size_t>(button)];
}

// Sets only the buttons array; stick directions change only through axis events.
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
