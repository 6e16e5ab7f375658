#pragma once

#include "game/menus/MenusButtons.h"

#include <functional>
#include <memory>
#include <vector>

class TWorld;

// The levels of one world that may be played now; clicking one starts it.
class TLevelMenu {
  public:
    TLevelMenu(const TMenuStyle& style, TWorld* world);

    // Applies the solo unlock rule or the network filter to the items, then ShowForm.
    void Show();
    void StartLevel(int index);

    bool NetworkMode = false;
    TWorld* World = nullptr; // not owned
    std::unique_ptr<TWobForm> Form;
    std::vector<std::unique_ptr<TAdvSurface>> Previews;
    TWobList* List = nullptr;
    TWobLabel* Description = nullptr;
    TWobImage* Preview = nullptr;
    std::function<void(bool back)> OnExit;
};

// What the world and level menus share: the list of choices at (50, 150), 350 x 450; its items,
// 350 x 50 in caption mode; the preview image and the description label of the item pointed at.
TWobList* AddChoiceList(TWobForm& form, const std::string& name);
TWobButton* AddChoiceItem(TWobList& list, const std::string& name, const std::string& caption);
TWobImage* AddPreviewImage(TWobForm& form);
TWobLabel* AddDescriptionLabel(TWobForm& form);

// Solo: a level is open when it is available or every level it requires is finished (its
// identifier reads exactly "True" under "Finished Levels" in Engine.ini).
bool LevelUnlocked(const TWorld& world, int index);
