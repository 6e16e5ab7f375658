#include "game/menus/OtherAborted.h"

#include "game/menus/MainMenuUnit.h"
#include "game/state/GlobalVar.h"
#include "platform/Text.h"

TOtherAborted::TOtherAborted(TMainMenu* mainMenu, const TMenuStyle& style)
    : MainMenu(mainMenu), Form(NewForm(style)) {
    // Answering clears the departure, so that a later network game does not see it again.
    AddPictureButton(*Form, "Oui", 250, 350, 100, 50)->OnClick = [this](TWobButton&) {
        PeerAborted = false;
        TGameEnv& env = *GameEnv;
        env.NetworkGame = false;
        if (env.LocalPlayer == env.Player1.get()) {
            env.Player2.reset();
        } else if (env.Player2) {
            env.Player1 = std::move(env.Player2);
            env.Player1->Number = 1;
            env.LocalPlayer = env.Player1.get();
        }
        HideForm(*Form);
    };
    AddPictureButton(*Form, "Non", 450, 350, 100, 50)->OnClick = [this](TWobButton&) {
        PeerAborted = false;
        ClearLevel();
        HideForm(*Form);
        MainMenu->Show();
    };
    TWobLabel* text =
        AddLabel(*Form, "",
                 platform::Utf8ToWindows1252(
                     "L'autre joueur a abandonné la partie, voulez-vous continuer seul?"));
    text->X = 75;
    text->Y = 100;
    text->Width = 600;
    text->Height = 50;
}

void TOtherAborted::Show() {
    ShowForm(*Form);
}
