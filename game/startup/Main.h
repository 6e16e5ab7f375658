#pragma once

#include <string>

// Key presses during play.
void FormOnKeyDown(int& key);
// Controller buttons during play: Start pauses, Back asks to quit, and the buttons bound to
// shooting and changing weapon do what their keys do.
void FormOnPadDown(int button);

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
