#pragma once

#include "game/menus/MenusButtons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWorld;
struct TGuid;

// The levels of one world; clicking an open one starts it. Alone, a locked level is listed
// greyed when its world says so, pointing at it names the levels that open it, and pointing at
// an open one shows its record.
class TLevelMenu {
  public:
    TLevelMenu(const TMenuStyle& style, TWorld* world);

    // Applies the solo unlock rule or the network filter to the items, then ShowForm.
    void Show();
    // Starts the level, unless it is locked.
    void StartLevel(int index);
    // "Terminez d'abord : " and the required levels of level index not yet finished.
    std::string LockText(int index) const;

    bool NetworkMode = false;
    TWorld* World = nullptr; // not owned
    std::unique_ptr<TWobForm> Form;
    std::vector<std::unique_ptr<TAdvSurface>> Previews;
    TWobList* List = nullptr;
    TWobLabel* Description = nullptr;
    TWobImage* Preview = nullptr;
    TWobLabel* Records = nullptr;
    std::vector<bool> Locked; // per level, as Show found it
    std::function<void(bool back)> OnExit;
    // The name a required level is shown by; the world menu sets it.
    std::function<std::string(const TGuid& level)> RequiredName;

  private:
    void PointAt(int index);

    TMenuStyle Style;
    const TWobFont* GreyFont = nullptr;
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
