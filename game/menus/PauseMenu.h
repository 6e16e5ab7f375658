#pragma once

#include "game/menus/MenusButtons.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// The pause screen: go on, start the level again (solo), the configuration, or leave the level;
// in a network game it also carries a chat with the other player.
class TMenuPause {
  public:
    explicit TMenuPause(const TMenuStyle& style);

    void Show();
    // Return in the chat box: sends the line and adds it to the history.
    void SendChatLine();

    std::unique_ptr<TWobForm> Form;
    std::unique_ptr<TAdvSurface> CaretPicture;
    TEditText* ChatEdit = nullptr;
    TWobLabel* ChatContent = nullptr;
    std::array<std::string, 8> History; // newest first
    TWobImage* PauseImage = nullptr;
    TWobButton* Continue = nullptr;
    TWobButton* Restart = nullptr;
    TWobButton* Configure = nullptr;
    TWobButton* Leave = nullptr;
    // What the last three do once the pause screen is hidden (Configure keeps it under).
    std::function<void()> OnRestart;
    std::function<void()> OnConfigure;
    std::function<void()> OnLeave;

  private:
    void AddHistoryLine(const std::string& line);
    void Poll();
    void Resume();
    void Close();
};
