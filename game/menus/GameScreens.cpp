/*
 * Creates the single TGameScreens held in Screens and wires the menus to each other and to the
 * frame cycle through callbacks. The lambdas installed here reach the screens through the global
 * Screens, so they must not fire before CreateScreens. FreeScreens removes the end-level hook and
 * the frame screens before destroying the menus. The main menu is built first because the other
 * screens take it and its Style.
 */
#include "game/menus/GameScreens.h"

#include "game/core/FrameCycle.h"
#include "game/menus/LevelFlow.h"
#include "game/simulation/ElementEffects.h"
#include "game/state/GlobalVar.h"

std::unique_ptr<TGameScreens> Screens;

void CreateScreens(std::function<void()> quit) {
    Screens = std::make_unique<TGameScreens>();
    Screens->MainMenu = std::make_unique<TMainMenu>(GameEnv->RedFont, GameEnv->BlueFont);
    TMainMenu* main = Screens->MainMenu.get();
    main->OnQuit = std::move(quit);
    const TMenuStyle& style = main->Style;
    Screens->Pause = std::make_unique<TMenuPause>(style);
    Screens->EndLevel = std::make_unique<TEndLevelMenu>(main, style);
    Screens->Aborted = std::make_unique<TOtherAborted>(main, style);
    Screens->Continue = std::make_unique<TContinueMenu>(main, style);
    Screens->WorldComplete = std::make_unique<TWorldCompleteMenu>(main, style);
    // Back to the level from its start; when it cannot be loaded, to the main menu.
    const auto restart = [] {
        if (!RestartLevel()) {
            Screens->MainMenu->Show();
        }
    };
    Screens->Pause->OnRestart = restart;
    Screens->Pause->OnConfigure = [] { Screens->MainMenu->Config->Show(); };
    Screens->Pause->OnLeave = [] { Screens->Continue->LeaveLevel(); };
    // GameStart(false) runs before the level is restarted.
    main->GameOver->OnRetry = [restart] {
        Screens->MainMenu->GameStart(false);
        restart();
    };
    Screens->EndLevel->OnWorldComplete = [](TWorld& world) {
        const TWorldMenu& worlds = *Screens->MainMenu->GameType->WorldMenu;
        Screens->WorldComplete->Show(world, !worlds.OpensAnotherWorld(world));
    };
    SetEndLevelHook([] { Screens->EndLevel->ShowEndLevel(); });
    TFrameScreens frameScreens;
    frameScreens.ShowGameOver = [] {
        Screens->MainMenu->Show();
        Screens->MainMenu->GameOver->Show();
    };
    frameScreens.ShowPause = [] { Screens->Pause->Show(); };
    frameScreens.ShowAborted = [] { Screens->Aborted->Show(); };
    SetFrameScreens(std::move(frameScreens));
}

void ShowStartScreens() {
    Screens->MainMenu->Show();
    Screens->MainMenu->ShowIntro();
}

void FreeScreens() {
    SetEndLevelHook(nullptr);
    SetFrameScreens({});
    Screens.reset();
}

void OpenQuitQuestion() {
    // Before CreateScreens or after FreeScreens, Screens is null and this does nothing; the same
    // holds for OpenPauseScreen.
    if (Screens) {
        Screens->Continue->Show();
    }
}

void OpenPauseScreen() {
    if (Screens) {
        Screens->Pause->Show();
    }
}
