/*
 * A two-button form: "Oui" hides it and calls LeaveLevel, which in a network game sends a quit and
 * flushes it before the level is cleared and the main menu shown; "Non" calls ResumeAfterPause and
 * hides the form.
 */
#include "game/menus/ContinueMenu.h"

#include "game/menus/MainMenuUnit.h"
#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"

TContinueMenu::TContinueMenu(TMainMenu* mainMenu, const TMenuStyle& style)
    : Form(NewForm(style)), MainMenu(mainMenu) {
    AddPictureButton(*Form, "Oui", 250, 350, 100, 50)->OnClick = [this](TWobButton&) {
        HideForm(*Form);
        LeaveLevel();
    };
    AddPictureButton(*Form, "Non", 450, 350, 100, 50)->OnClick = [this](TWobButton&) {
        ResumeAfterPause();
        HideForm(*Form);
    };
    AddMenuImage(*Form, "Titre", "Abandon.bmp", 173, 50, 454, 92);
    AddMenuImage(*Form, "Commentaire", "QueryAbort.bmp", 163, 220, 474, 100);
}

void TContinueMenu::LeaveLevel() {
    // Playfield is read without a check, so a level must be loaded.
    if (Playfield->NetworkGame) {
        NetCall(MenuNetwork.SendQuit, std::string());
        NetCall(MenuNetwork.Flush);
    }
    ClearLevel();
    MainMenu->Show();
}

void TContinueMenu::Show() {
    ShowForm(*Form);
}
