#pragma once

#include "game/menus/MenuNetwork.h"
#include "game/menus/MenusButtons.h"

#include <memory>

class TMainMenu;

// The French sentence that tells why the partner is gone.
const char* PeerLeftText(TPeerLeft reason);

// Asked when the other player of a network game has left: go on alone, or stop.
class TOtherAborted {
  public:
    TOtherAborted(TMainMenu* mainMenu, const TMenuStyle& style);

    void Show();

    TMainMenu* MainMenu = nullptr;
    std::unique_ptr<TWobForm> Form;
    TWobLabel* Text = nullptr; // why the partner left, and the question
};
