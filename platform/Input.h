#pragma once

#include <cstdint>

namespace platform {

// Keys and mouse buttons are named by Windows virtual key codes everywhere in the game (the
// configuration file stores them), so the platform's keys are mapped onto those codes.
constexpr int kVkLeftButton = 1;
constexpr int kVkRightButton = 2;
constexpr int kVkMiddleButton = 4;

// Shift state of a key or mouse event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool doubleClick = false;
};

enum class MouseButton { Left, Right, Middle };

// The virtual key code of an SDL scancode (0 when the key has none), and back (0 when the code
// names no keyboard key).
int VirtualKeyFromScancode(int scancode);
int ScancodeFromVirtualKey(int vk);

// The code Windows reports in key events: Shift (16), Ctrl (17) or Alt (18) for either of
// their left and right keys, the code itself for any other key.
int GenericVirtualKey(int vk);

// Held state of a key or mouse button by virtual key code, kept up to date by the event pump;
// tests and the headless tool set it directly.
bool IsVirtualKeyDown(int vk);
void SetVirtualKeyDown(int vk, bool down);
void ReleaseAllKeys();

// Mouse position in the pixels of the back buffer (the picture), not of the window.
void MousePosition(int& x, int& y);
void SetMousePosition(int x, int y);

void SetSystemCursorVisible(bool visible);
bool SystemCursorVisible();

} // namespace platform
