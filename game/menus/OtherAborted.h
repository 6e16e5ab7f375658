#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

class TMainMenu;

// Asked when the other player of a network game has left: go on alone, or stop.
class TOtherAborted {
  public:
    TOtherAborted(TMainMenu* mainMenu, const TMenuStyle& style);

    void Show();

    TMainMenu* MainMenu = nullptr;
    std::unique_ptr<TWobForm> Form;
};
