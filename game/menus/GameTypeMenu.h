#pragma once

#include "game/menus/MenusButtons.h"
#include "game/menus/WorldChoiceMenu.h"

#include <functional>
#include <memory>

// Solo or network play.
class TGameTypeMenu {
  public:
    explicit TGameTypeMenu(const TMenuStyle& style);

    void Show();
    // Called by the world menu and the network menu: true when the player went back, false once
    // a level has started.
    void Exit(bool back);

    std::unique_ptr<TWobForm> Form;
    std::unique_ptr<TWorldMenu> WorldMenu;
    std::function<void(bool back)> OnExit;
};
