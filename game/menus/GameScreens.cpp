#include "game/menus/GameScreens.h"

#include "game/core/FrameCycle.h"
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
    SetEndLevelHook([] { Screens->EndLevel->ShowEndLevel(); });
    TFrameScreens frameScreens;
    frameScreens.ShowGameOver = [] {
        Screens->MainMenu->Show();
        ShowForm(*Screens->MainMenu->GameOver->Form);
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
    if (Screens) {
        Screens->Continue->Show();
    }
}

void OpenPauseScreen() {
    if (Screens) {
        Screens->Pause->Show();
    }
}
