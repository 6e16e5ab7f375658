#pragma once

#include "game/menus/MenusButtons.h"
#include "game/presentation/Sound.h"

#include <memory>

// The credits: their own music while shown, and a meditating child floating up and down.
class TCreditsMenu {
  public:
    TCreditsMenu(const TMenuStyle& style, TWobStream* menuMusic);
    ~TCreditsMenu();
    TCreditsMenu(const TCreditsMenu&) = delete;
    TCreditsMenu& operator=(const TCreditsMenu&) = delete;

    void Show();
    void Close();
    // One step of the float, once per frame.
    void Drift();

    std::int32_t DriftCounter = 0;
    TWobStream Music;
    TWobImage* Moving = nullptr;
    TWobStream* MenuMusic = nullptr; // the main menu's
    std::unique_ptr<TWobForm> Form;
};
