#pragma once

#include "platform/Bitmap.h"

#include <functional>
#include <string>

namespace platform {

enum class DisplayMode {
    FullScreen, // a resizable window, at first full screen (SetFullScreen switches)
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

// Shows the back buffer only when it differs from the picture this call last showed, or when
// the window asked to be painted again (exposed, resized, restored). True when it was shown.
bool PresentBackBufferIfChanged();

// The window's next PresentBackBufferIfChanged shows the picture even if it did not change.
void RequestRepaint();

// The refresh rate of the screen the window is on, in hertz; 0 when unknown or no window.
int DisplayRefreshRate();

// Called when the connection to the window system is lost (its server went away). Nothing of
// the display can be used or freed then: after the handler the program ends at once with
// status 1, without running any destructor.
void SetDisplayLostHandler(std::function<void()> handler);

void ShowDisplayWindow(bool visible);

// Switches an open window between full screen and a resizable window.
void SetFullScreen(bool on);
bool IsFullScreen();

// Where the back buffer is shown inside a drawable of width x height: scaled to fit whole,
// aspect kept, centred (letterboxed).
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
PictureRect FitPicture(int pictureWidth, int pictureHeight, int width, int height);

// A point of the window, in window coordinates, as a point of the back buffer (outside the
// picture gives coordinates outside it).
void WindowToPicture(int windowX, int windowY, int& x, int& y);

// The display reports lost picture contents once after this call (tests use it to reach the
// restore path; a real SDL display never loses them).
void SimulateSurfaceLoss();
bool TakeSurfaceLoss();

} // namespace platform
