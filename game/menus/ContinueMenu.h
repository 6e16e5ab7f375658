#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

class TMainMenu;

// The question Escape asks during play: leave the level ("Oui") or go on ("Non").
class TContinueMenu {
  public:
    TContinueMenu(TMainMenu* mainMenu, const TMenuStyle& style);

    void Show();
    // Tells the other player (in a network game), clears the level and shows the main menu.
    void LeaveLevel();

    std::unique_ptr<TWobForm> Form;
    TMainMenu* MainMenu = nullptr;
};
