#pragma once

#include "game/menus/MenusButtons.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TMainMenu;
class TPlayer;

// Score of a player at the end of a level.
std::int64_t TotalScore(const TPlayer& player);

// The score screen at the end of a level, then the next level.
class TEndLevelMenu {
  public:
    TEndLevelMenu(TMainMenu* mainMenu, const TMenuStyle& style);

    void ShowEndLevel();
    // Records the finished level (solo), then starts the world's next level or returns to the
    // main menu after the last one.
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
    TWobButton* Abort = nullptr;
    bool LevelReceived = false;
    bool OkPressed = false;
    std::array<std::string, 2> SavedNames;

  private:
    void Action(const TWobButton& button);
    void Poll();
    void FillColumn(int column, const TPlayer& player, int x, const std::string& secretsCaption);
    void PlaceWinner();
    void ShowWaiting();
    void BackToMainMenu();
};
