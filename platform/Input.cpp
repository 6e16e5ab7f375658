/*
 * Maps SDL scancodes to the virtual key codes the game uses and back, and keeps the held state of
 * keys and mouse buttons, the mouse position and the cursor visibility in file-level variables
 * that every function here shares. Letters, digits, function keys and keypad digits are converted
 * by offset within their ranges; every other key goes through a linear search of the kKeys table.
 * The held array is indexed by virtual key code, and the generic Shift, Ctrl and Alt codes are
 * answered from their left and right entries.
 */
#include "platform/Input.h"

#include <SDL.h>
#include <array>

namespace platform {

namespace {

// One row of the table: an SDL scancode and the virtual key code it maps to.
struct KeyPair {
    SDL_Scancode scancode;
    int vk;
};

// Keys beyond letters, digits, function keys and the keypad digits, which follow below.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Entry d is keypad digit d, whose virtual key code is 96 + d.
constexpr SDL_Scancode kKeypadDigits[] = {
    SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4,
    SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};

// Indexed by virtual key code, so codes 0 to 255 only; mouse buttons share it through their codes
// 1, 2 and 4.
std::array<bool, 256> held{};
int mouseX = 0;
int mouseY = 0;
bool systemCursorVisible = true;

} // namespace

// Worked example: SDL_SCANCODE_F3 is F1 + 2, so the result is 112 + 2 = 114.
int VirtualKeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    // SDL numbers 0 after 9, so the 1 to 9 offset above cannot reach it.
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return 112 + (scancode - SDL_SCANCODE_F1);
    }
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return 124 + (scancode - SDL_SCANCODE_F13);
    }
    // Searched through the table rather than by offset, because SDL numbers keypad 0 after keypad
    // 9.
    for (int d = 0; d < 10; ++d) {
        if (scancode == kKeypadDigits[d]) {
            return 96 + d;
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.scancode == scancode) {
            return k.vk;
        }
    }
    return 0;
}

// Worked example: 'C' gives SDL_SCANCODE_A + 2; 114 gives SDL_SCANCODE_F1 + 2.
int ScancodeFromVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') {
        return SDL_SCANCODE_A + (vk - 'A');
    }
    if (vk >= '1' && vk <= '9') {
        return SDL_SCANCODE_1 + (vk - '1');
    }
    if (vk == '0') {
        return SDL_SCANCODE_0;
    }
    if (vk >= 112 && vk <= 123) {
        return SDL_SCANCODE_F1 + (vk - 112);
    }
    if (vk >= 124 && vk <= 135) {
        return SDL_SCANCODE_F13 + (vk - 124);
    }
    if (vk >= 96 && vk <= 105) {
        return kKeypadDigits[vk - 96];
    }
    // The generic codes map to the left key, so a code from GenericVirtualKey still finds a
    // scancode.
    switch (vk) {
    case 16:
        return SDL_SCANCODE_LSHIFT;
    case 17:
        return SDL_SCANCODE_LCTRL;
    case 18:
        return SDL_SCANCODE_LALT;
    default:
        break;
    }
    // The first match wins: 13 appears for both Return and keypad Enter, so 13 maps back to
    // Return.
    for (const KeyPair& k : kKeys) {
        if (k.vk == vk) {
            return k.scancode;
        }
    }
    return 0;
}

// Worked example: 163 gives 16 + 3 / 2 = 17, and 164 gives 18.
int GenericVirtualKey(int vk) {
    // The left and right Shift, Ctrl and Alt keys are 160 to 165, in pairs.
    return vk >= 160 && vk <= 165 ? 16 + (vk - 160) / 2 : vk;
}

// The generic Shift, Ctrl and Alt codes are held while either of their keys is held.
bool IsVirtualKeyDown(int vk) {
    if (vk < 0 || vk >= static_cast<int>(held.size())) {
        return false;
    }
    if (held[static_cast<size_t>(vk)]) {
        return true;
    }
    // Example: IsVirtualKeyDown(17) is true while held[163] is set, even though held[17] never is.
    for (int sided = 160; sided <= 165; ++sided) {
        if (held[static_cast<size_t>(sided)] && GenericVirtualKey(sided) == vk) {
            return true;
        }
    }
    return false;
}

void SetVirtualKeyDown(int vk, bool down) {
    // Zero, negative and out-of-range codes are ignored, so held[0] stays false.
    if (vk > 0 && vk < static_cast<int>(held.size())) {
        held[static_cast<size_t>(vk)] = down;
    }
}

void ReleaseAllKeys() {
    held.fill(false);
}

void MousePosition(int& x, int& y) {
    x = mouseX;
    y = mouseY;
}

void SetMousePosition(int x, int y) {
    mouseX = x;
    mouseY = y;
}

// The flag is kept here, so SystemCursorVisible answers without asking SDL.
void SetSystemCursorVisible(bool visible) {
    systemCursorVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SystemCursorVisible() {
    return systemCursorVisible;
}

} // namespace platform
