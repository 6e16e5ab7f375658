#pragma once

#include <string>
#include <vector>

union SDL_Event;

namespace platform {

// The buttons of a game controller, by their place on the pad (south is the bottom face
// button). 0 names no button, so that a binding of 0 is unbound as it is for keys.
enum PadButton : int {
    kPadNone = 0,
    kPadSouth,
    kPadEast,
    kPadWest,
    kPadNorth,
    kPadBack,
    kPadGuide,
    kPadStart,
    kPadLeftStick,
    kPadRightStick,
    kPadLeftShoulder,
    kPadRightShoulder,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
};
inline constexpr int kPadButtonCount = 16; // codes 0 to 15

// How far (of 32767) the left stick must lean before it counts as the D-pad held that way.
inline constexpr int kPadDeadZone = 8000;

// Starts the controller layer and opens the controllers already connected; the first one
// opened plays. False when the layer cannot start (the game then has no controller).
bool OpenPads();
void ClosePads();
bool PadsOpen();
// True while a controller is connected and playing.
bool PadConnected();

// Follows a controller event: hot-plugging (a new controller plays when none does; when the
// playing one goes, the next connected one takes over), the buttons and the left stick of the
// playing controller. Appends to pressed the buttons that went down, the stick counting as the
// D-pad when it crosses the dead zone. False for an event that is not a controller's.
bool TrackPadEvent(const SDL_Event& event, std::vector<int>& pressed);

// Held state of the playing controller's buttons (the stick past the dead zone holds the D-pad
// direction it leans to); tests and the headless tool set it directly.
bool IsPadButtonDown(int button);
void SetPadButtonDown(int button, bool down);
void ReleaseAllPadButtons();

// A controller made inside the program and worked by lines of text read from a file (a named
// pipe), so that a test outside can play with a controller where the machine has none:
// "press BUTTON", "release BUTTON" (south, east, west, north, back, start, up, down, left,
// right, ...) and "stick X Y" (the left stick, -32768 to 32767). It is plugged in like any
// other controller. False when it cannot be made or the file cannot be opened.
bool OpenScriptedPad(const std::string& path);
// Applies the lines that have arrived since the last look; the event pump calls it.
void ReadScriptedPad();

} // namespace platform
