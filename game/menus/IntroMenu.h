#pragma once

#include "game/menus/MenusButtons.h"
#include "game/state/GlobalVar.h"

#include <memory>

// The opening animation: the child walks in from the right with the title in tow; the title
// stops at x 78 and the intro ends 3 seconds later, or at once on Escape.
class TIntroMenu {
  public:
    explicit TIntroMenu(const TMenuStyle& style);

    void Show();
    // One step of the animation, run by the form's OnDraw.
    void Animate();

    TDateTime StartTime = 0;
    TDateTime PauseStartTime = 0; // when the title arrived
    bool Arrived = false;
    bool Ended = false;
    std::unique_ptr<TWobForm> Form;
    std::unique_ptr<TAdvSurface> SheetUp;
    std::unique_ptr<TAdvSurface> SheetDown;
    TWobImage* Walker = nullptr;
    TWobImage* Title = nullptr;
    TWobImage* Splash = nullptr;

  private:
    void End();
};
