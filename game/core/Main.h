#pragma once

#include <functional>
#include <string>

// Engine.ini beside the program, or in the user's settings folder when the program's folder
// cannot be written.
std::string EngineIniPath();
std::string ReadEngineSetting(const std::string& section, const std::string& key);
void WriteEngineSetting(const std::string& section, const std::string& key,
                        const std::string& value);

// Entry n of the key bindings: the decimal value stored under "Controls"/"Key<n>", or the
// default of action n when the value is missing, empty or not a decimal integer.
int ReadKeyBinding(int n);
int DefaultKey(int n);

// The application's idle handler; menus stack their own over it and put it back. The handler
// sets done to false to be called again at once.
using TIdleHandler = std::function<void(bool& done)>;
void SetIdleHandler(TIdleHandler handler);
TIdleHandler GetIdleHandler();

// Key presses during play.
void FormOnKeyDown(int& key);

// What play needs beside the level, made once by start-up (and by the tools and tests that play
// headless without it): the key bindings of Engine.ini, the fonts, the heads-up display, the
// frame-rate counter and the teleport beam.
void PreparePlay();

// Start-up in its fixed order; false when the display could not be started. headless starts
// without a window (tests and tools).
bool StartGame(const std::string& appDir, bool headless);
// Before StartGame: play that level file (in data/lev/) alone instead of showing the menus.
void SetPlayTestLevel(const std::string& path);
void ShutdownGame();

// Runs the message loop until the program is asked to end; returns the exit status.
int RunMessageLoop();
void Terminate();
bool Terminated();

// True while the main window is the active window; the idle handler does nothing otherwise.
bool MainWindowActive();
void SetMainWindowActive(bool active);
