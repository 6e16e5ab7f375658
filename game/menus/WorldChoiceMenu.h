#pragma once

#include "game/menus/LevelChoiceMenu.h"
#include "game/menus/MenusButtons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWorld;
struct TGuid;

// One listed world.
struct TAWorld {
    std::unique_ptr<TWorld> World;
    std::string Path; // the .wrd file, also its item's name
    std::unique_ptr<TAdvSurface> Preview;
    bool MultiPlayer = false;
};

// Every world of data/wrd/, read once at creation; clicking one opens its level menu. Alone, a
// world whose every level is for network play (a duel world) is not listed.
class TWorldMenu {
  public:
    explicit TWorldMenu(const TMenuStyle& style);
    ~TWorldMenu();
    TWorldMenu(const TWorldMenu&) = delete;
    TWorldMenu& operator=(const TWorldMenu&) = delete;

    void Show(); // ShowWorldMenu
    void OpenWorld(int index);
    // Whether a level of another world requires a level of this one.
    bool OpensAnotherWorld(const TWorld& world) const;
    // The level's name, with its world's name when it is not of world; a level no world holds
    // reads "un niveau absent".
    std::string LevelName(const TGuid& level, const TWorld& world) const;

    TMenuStyle Style;
    std::unique_ptr<TWobForm> Form;
    std::vector<TAWorld> Worlds;
    TWobLabel* Description = nullptr;
    TWobImage* Preview = nullptr;
    std::unique_ptr<TLevelMenu> LevelMenu;
    std::function<void(bool back)> OnExit;
    bool NetworkMode = false;
    TWobList* List = nullptr;
};
