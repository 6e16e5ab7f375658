/*
 * Offers the player whose network partner has left a choice between going on alone and stopping.
 * Show fills the label with the reason stored in MenuNetwork, and each of the two buttons then
 * acts on the shared Playfield.
 */
#include "game/menus/OtherAborted.h"

#include "game/menus/MainMenuUnit.h"
#include "game/menus/MenuNetwork.h"
#include "game/state/GlobalVar.h"
#include "platform/Text.h"

TOtherAborted::TOtherAborted(TMainMenu* mainMenu, const TMenuStyle& style)
    : MainMenu(mainMenu), Form(NewForm(style)) {
    // Answering clears the departure, so that a later network game does not see it again.
    AddPictureButton(*Form, "Oui", 250, 350, 100, 50)->OnClick = [this](TWobButton&) {
        // Going on alone makes the game solo and keeps only the local player. When that player was
        // player 2, it moves into slot 1 and becomes number 1.
        Playfield->PeerAborted = false;
        TPlayfield& field = *Playfield;
        field.NetworkGame = false;
        if (field.LocalPlayer == field.Player1.get()) {
            field.Player2.reset();
        } else if (field.Player2) {
            field.Player1 = std::move(field.Player2);
            field.Player1->Number = 1;
            field.LocalPlayer = field.Player1.get();
        }
        HideForm(*Form);
    };
    AddPictureButton(*Form, "Non", 450, 350, 100, 50)->OnClick = [this](TWobButton&) {
        Playfield->PeerAborted = false;
        // Stopping clears the level before the main menu comes back.
        ClearLevel();
        HideForm(*Form);
        MainMenu->Show();
    };
    Text = AddLabel(*Form, "", "");
    Text->X = 75;
    Text->Y = 100;
    Text->Width = 600;
    Text->Height = 80;
}

const char* PeerLeftText(TPeerLeft reason) {
    switch (reason) {
    case plClosed:
        return "La connexion avec l'autre joueur a été coupée";
    case plTimeout:
        return "L'autre joueur ne répond plus depuis 15 secondes";
    case plFlood:
        return "L'autre joueur a envoyé trop de données";
    case plViolation:
        return "L'autre joueur a envoyé des messages invalides";
    case plQuit:
        // plQuit falls through to the plain abandon sentence, as would any value that no case
        // names.
        break;
    }
    return "L'autre joueur a abandonné la partie";
}

void TOtherAborted::Show() {
    Text->Text = platform::Utf8ToWindows1252(std::string(PeerLeftText(MenuNetwork.PeerLeftReason)) +
                                             ".\rVoulez-vous continuer seul?");
    ShowForm(*Form);
}
