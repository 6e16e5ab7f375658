#pragma once

#include "game/menus/ConfigMenu.h"
#include "game/menus/GameTypeMenu.h"
#include "game/menus/IntroMenu.h"
#include "game/menus/MenuCredits.h"
#include "game/menus/MenuGameOver.h"
#include "game/menus/MenusButtons.h"
#include "game/presentation/Sound.h"

#include <functional>
#include <memory>

// The main menu: four picture buttons and the child watching them. It owns what every screen
// shares (background, sounds; the fonts are start-up's) and builds the screens before play.
class TMainMenu {
  public:
    TMainMenu(const TWobFont* font, const TWobFont* highlightFont);
    ~TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    // ShowForm, then the menu music.
    void Show();
    void ShowIntro();
    // Called by the game-type menu: false once a level has started.
    void GameStart(bool back);

    std::unique_ptr<TAdvSurface> Baby;
    std::unique_ptr<TAdvSurface> BabyRight; // "Bebecd.bmp"
    std::unique_ptr<TAdvSurface> BabyLeft;  // "Bebecg.bmp"
    std::unique_ptr<TAdvSurface> Background;
    TSampleRef HoverSound;
    TSampleRef ClickSound;
    TMenuStyle Style;
    std::unique_ptr<TWobForm> Form;
    TWobImage* BabyImage = nullptr;
    std::unique_ptr<TCreditsMenu> Credits;
    std::unique_ptr<TConfigMenu> Config;
    std::unique_ptr<TGameTypeMenu> GameType;
    std::unique_ptr<TGameOverMenu> GameOver;
    std::unique_ptr<TIntroMenu> Intro;
    std::function<void()> OnQuit;
    TWobStream Music;

  private:
    void Action(const TWobButton& button);
};
