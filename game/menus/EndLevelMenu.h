#pragma once

#include "game/menus/LevelFlow.h"
#include "game/menus/MenusButtons.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TMainMenu;
class TPlayer;
class TWorld;

// The score screen at the end of a level, then the next level. Alone, the run's results are
// kept as the level's record.
class TEndLevelMenu {
  public:
    TEndLevelMenu(TMainMenu* mainMenu, const TMenuStyle& style);

    void ShowEndLevel();
    // Records the finished level (solo), then starts the world's next level or returns to the
    // main menu after the last one, with OnWorldComplete over it in solo play.
    void AdvanceAfterLevel();

    // One column of labels per player.
    struct TColumn {
        TWobLabel* Name = nullptr;
        TWobLabel* Points = nullptr;
        TWobLabel* Lives = nullptr;
        TWobLabel* Secrets = nullptr;
        TWobLabel* Score = nullptr;
    };

    TMainMenu* MainMenu = nullptr;
    std::unique_ptr<TWobForm> Form;
    std::array<TColumn, 2> Columns;
    TWobImage* Separator = nullptr;
    TWobImage* Winner = nullptr;
    TWobButton* Ok = nullptr;
    TWobLabel* Waiting = nullptr;
    TWobLabel* Time = nullptr; // the level's time
    TWobButton* Abort = nullptr;
    bool LevelReceived = false;
    bool OkPressed = false;
    std::array<std::string, 2> SavedNames;
    std::function<void(TWorld& world)> OnWorldComplete;

  private:
    void Action(const TWobButton& button);
    void Poll();
    void FillColumn(int column, const TPlayer& player, int x, const std::string& secretsCaption);
    void PlaceWinner();
    void ShowWaiting();
    void BackToMainMenu();
};
