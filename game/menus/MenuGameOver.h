#pragma once

#include "game/menus/MenusButtons.h"

#include <functional>
#include <memory>

// Shown over the main menu when the last life is lost: the score, "Réessayer" to play the same
// level again (solo) and OK, which clears the level.
class TGameOverMenu {
  public:
    explicit TGameOverMenu(const TMenuStyle& style);

    // Fills in the score of the level in play, then ShowForm.
    void Show();

    std::unique_ptr<TWobForm> Form;
    TWobLabel* Score = nullptr;
    TWobButton* Retry = nullptr;
    // Called once the screen is hidden, the level still loaded.
    std::function<void()> OnRetry;
};
