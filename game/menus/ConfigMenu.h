#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

// The key bindings: one list item per action; clicking one waits for the new key.
class TConfigMenu {
  public:
    explicit TConfigMenu(const TMenuStyle& style);

    void Show();
    // Waits for a named key and binds it to action index (see the .cpp for the wait).
    void Rebind(int index);
    // Binds key code to action index: the other actions holding it lose it, Engine.ini keeps it.
    void TakeKey(int index, int code);

    std::unique_ptr<TWobForm> Form;
    TWobList* List = nullptr;

  private:
    void UpdateCaption(int index);
};

// The French label of action index ("Droite", ..., "Changer d'arme"), Windows-1252.
std::string ActionLabel(int index);
