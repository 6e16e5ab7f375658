#pragma once

#include "game/menus/MenusButtons.h"

#include <memory>

// The key bindings, or the controller's at the press of a button: one list item per action;
// clicking one waits for a new key (or button). Below them, the music and effects volumes.
class TConfigMenu {
  public:
    explicit TConfigMenu(const TMenuStyle& style);

    void Show();
    // Waits for a named key, or a controller button while the controller's bindings are shown,
    // and binds it to action index (see the .cpp for the wait).
    void Rebind(int index);
    // Binds key code to action index: an action holding it takes index's old key in exchange,
    // and Engine.ini keeps every binding.
    void TakeKey(int index, int code);
    // The same for a controller button, in the controller's own section of Engine.ini.
    void TakePadButton(int index, int button);
    // Raises (step 1) or lowers (step -1) the music's or the effects' volume by 10, within 0 to
    // 100, and keeps it in Engine.ini.
    void StepVolume(bool music, int step);
    // Puts back the default keys, or the controller's default buttons while they are shown.
    void RestoreDefaults();

    std::unique_ptr<TWobForm> Form;
    TWobList* List = nullptr;
    TWobButton* Music = nullptr;
    TWobButton* Effects = nullptr;
    TWobButton* Mode = nullptr; // switches the list between the keys and the controller
    bool PadMode = false;       // the list shows the controller's buttons

  private:
    void ShowBindings(bool pad);
    void UpdateCaption(int index);
    void UpdateVolumeCaptions();
    void SaveKeys();
    void SavePadButtons();
};

// The French label of action index ("Droite", ..., "Changer d'arme"), Windows-1252.
std::string ActionLabel(int index);
