/*
 * Shows the credits with their own music: Show starts it and stops the main menu's stream, and
 * Close does the reverse. Each draw runs Drift. A counter drawn from RandomBelow(79) - 39 moves
 * the child one pixel per frame until it returns to zero, and then a new count is drawn.
 */
#include "game/menus/MenuCredits.h"

#include "platform/Random.h"

TCreditsMenu::TCreditsMenu(const TMenuStyle& style, TWobStream* menuMusic)
    : MenuMusic(menuMusic), Form(NewForm(style)) {
    OpenStream(&Music, MenuPicturePath("Zen.mp3"));
    Form->OnDraw = [this](TWobForm&) { Drift(); };
    AddMenuImage(*Form, "Credits", "Creds.bmp", 254, 10, 292, 408);
    Moving = AddMenuImage(*Form, "Bebe", "Medit.bmp", 20, 296, 200, 207);
    TWobButton* ok = AddPictureButton(*Form, "OK", 700, 525, 75, 50);
    ok->OnClick = [this](TWobButton&) { Close(); };
}

TCreditsMenu::~TCreditsMenu() {
    StopStream(&Music);
    CloseStream(&Music);
}

void TCreditsMenu::Show() {
    ShowForm(*Form);
    PlayStream(&Music);
    StopStream(MenuMusic);
}

void TCreditsMenu::Close() {
    HideForm(*Form);
    StopStream(&Music);
    PlayStream(MenuMusic);
}

void TCreditsMenu::Drift() {
    if (DriftCounter == 0) {
        DriftCounter = platform::RandomBelow(79) - 39;
    }
    // At zero or below, Y rises, stopping at 599 minus the height; above zero, Y falls, stopping
    // at 0.
    if (DriftCounter <= 0) {
        if (Moving->Y < 599 - Moving->Height) {
            ++Moving->Y;
        }
        ++DriftCounter;
    } else {
        if (Moving->Y > 0) {
            --Moving->Y;
        }
        --DriftCounter;
    }
}
