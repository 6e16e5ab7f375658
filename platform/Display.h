#pragma once

#include "platform/Bitmap.h"

#include <string>

namespace platform {

enum class DisplayMode {
    FullScreen, // a borderless full-screen window on the desktop, letterboxed to the logical size
    Headless,   // no window: the back buffer lives in memory only (tests, tools)
};

// Opens the display with a back buffer of width x height pixels. False, with a reason in
// error, when the window or its renderer cannot be made.
bool OpenDisplay(int width, int height, DisplayMode mode, const std::string& title,
                 std::string& error);
bool DisplayIsOpen();
bool DisplayHasWindow();
void CloseDisplay();

Surface565& BackBuffer();

// Shows the back buffer; waits for the vertical retrace when there is a window.
void PresentBackBuffer();

void ShowDisplayWindow(bool visible);

// The display reports lost picture contents once after this call (tests use it to reach the
// restore path; a real SDL display never loses them).
void SimulateSurfaceLoss();
bool TakeSurfaceLoss();

} // namespace platform
