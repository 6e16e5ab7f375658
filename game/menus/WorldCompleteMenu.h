#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

class TMainMenu;
class TWorld;

// Shown over the main menu once a world's last level is finished alone: each level's best score
// and the world's total; OK then shows the credits after the last world.
class TWorldCompleteMenu {
  public:
    TWorldCompleteMenu(TMainMenu* mainMenu, const TMenuStyle& style);

    // lastWorld: finishing this world opens no other.
    void Show(const TWorld& world, bool lastWorld);

    std::unique_ptr<TWobForm> Form;
    TMainMenu* MainMenu = nullptr;
    TWobLabel* WorldName = nullptr;
    TWobLabel* Levels = nullptr;
    TWobLabel* Total = nullptr;
    TWobLabel* Ending = nullptr;
    bool LastWorld = false;
};
