#pragma once

// Every screen of the game, made once at start-up and freed at shutdown.

#include "game/menus/ContinueMenu.h"
#include "game/menus/EndLevelMenu.h"
#include "game/menus/MainMenuUnit.h"
#include "game/menus/OtherAborted.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/WorldCompleteMenu.h"

#include <functional>
#include <memory>

struct TGameScreens {
    std::unique_ptr<TMainMenu> MainMenu;
    std::unique_ptr<TMenuPause> Pause;
    std::unique_ptr<TEndLevelMenu> EndLevel;
    std::unique_ptr<TOtherAborted> Aborted;
    std::unique_ptr<TContinueMenu> Continue;
    std::unique_ptr<TWorldCompleteMenu> WorldComplete;
};

extern std::unique_ptr<TGameScreens> Screens;

// Builds the main menu with the red and blue fonts (and through it every menu before play),
// then the screens shown over play on the main menu's look; installs the end-of-level screen as
// the level's end and the frame cycle's game-over, pause and abort screens, and links the screens
// that lead to one another (starting a level again, the configuration from the pause, the
// world's end). quit is the main menu's "Quitter".
void CreateScreens(std::function<void()> quit);
// The main menu, then the intro on top of it.
void ShowStartScreens();
// Takes the hooks back and frees every screen.
void FreeScreens();

// The quit question and the pause screen, as the Escape and Pause keys open them during play.
void OpenQuitQuestion();
void OpenPauseScreen();
