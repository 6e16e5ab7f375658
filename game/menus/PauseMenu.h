#pragma once

#include "game/menus/MenusButtons.h"

#include <array>
#include <memory>
#include <string>

// The pause screen; in a network game it also carries a chat with the other player.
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

  private:
    void AddHistoryLine(const std::string& line);
    void Poll();
    void Resume();
};
