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

// How start-up runs; the game takes the defaults.
struct TStartOptions {
    bool Headless = false; // no window: the picture is drawn in memory only (tests and tools)
    bool Screens = true;   // every screen made, the main menu shown with the intro on top
    bool Sound = true;     // the audio device opened
    // Where Engine.ini and Debug.log are kept, ending with '/'; empty keeps them in the
    // program's folder (or the user's folders when it cannot be written).
    std::string FilesFolder;
};

// No window and no screens: for tests and tools that make the screens they look at.
TStartOptions HeadlessWithoutScreens();

// Start-up in its fixed order; false when the display could not be started.
bool StartGame(const std::string& appDir, const TStartOptions& options = {});
// Before StartGame: play that level file (in data/lev/) alone instead of showing the menus.
void SetPlayTestLevel(const std::string& path);
void ShutdownGame();
