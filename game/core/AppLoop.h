#pragma once

#include <functional>

// The application's idle handler; menus stack their own over it and put it back. The handler
// sets done to false to be called again at once.
using TIdleHandler = std::function<void(bool& done)>;
void SetIdleHandler(TIdleHandler handler);
TIdleHandler GetIdleHandler();

// Called once per pass of the message loop, after the window's events and before the idle
// handler, whether or not the window is active: the network's notifications.
void SetNetworkPoll(std::function<void()> poll);

// Runs the message loop until the program is asked to end; returns the exit status. With a
// window, frames come at the screen's rate (or the higher FrameRate of Engine.ini's
// [Display]); a pass whose idle handler is done waits for the next event or frame, and an
// inactive window sleeps. A lost connection to the display is logged and ends the program
// with status 1.
int RunMessageLoop();
// One turn of that loop: every pending window event to its handler, then one idle pass unless
// the program was asked to end. False when the idle handler asks to wait for the next event.
bool RunLoopTurn();
void Terminate();
bool Terminated();
// A new run of the program in this process (start-up, tests): not terminated, window active.
void ResetAppLoop();

// True while the main window is the active window; the idle handler does nothing otherwise.
bool MainWindowActive();
void SetMainWindowActive(bool active);
