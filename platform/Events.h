#pragma once

#include "platform/Input.h"

namespace platform {

struct InputEvent {
    enum class Kind {
        KeyDown,  // key: virtual key code
        KeyUp,    // key: virtual key code
        KeyPress, // character: a Windows-1252 character typed
        MouseDown,
        MouseUp,
        MouseMove,
        Click,
        DoubleClick,
        Activate,
        Deactivate,
        Quit,    // the user closed the window
        PadDown, // key: the button of the playing controller that went down (Pad.h)
    };
    Kind kind = Kind::Quit;
    int key = 0;
    char character = 0;
    MouseButton button = MouseButton::Left;
    ShiftState shift;
    int x = 0;
    int y = 0;
};

// Takes the next pending window event, translated; false when none is pending. Key and mouse
// state (Input.h) is updated as events are taken.
bool PollEvent(InputEvent& event);

// Sleeps until a window event arrives or timeoutMs passes (when nothing asks for frames).
void WaitForEvents(int timeoutMs);

} // namespace platform
