#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

// Shown over the main menu when the last life is lost; OK clears the level.
class TGameOverMenu {
  public:
    explicit TGameOverMenu(const TMenuStyle& style);

    std::unique_ptr<TWobForm> Form;
};
