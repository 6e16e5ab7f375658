/*
 * Offers solo or network play. Solo puts the world menu in solo mode and routes its exit to Exit.
 * Any button other than Solo and Prev asks the network layer for its setup screen, with the same
 * exit. Prev hides this screen and reports true. Exit hides the screen and passes false on only
 * once a level has started, so going back from either menu leaves this screen up.
 */
#include "game/menus/GameTypeMenu.h"

#include "game/menus/MenuNetwork.h"
#include "platform/Text.h"

TGameTypeMenu::TGameTypeMenu(const TMenuStyle& style) : Form(NewForm(style)) {
    AddMenuImage(*Form, "Titre", "PlayType.bmp", 78, 30, 644, 122);
    const auto action = [this](TWobButton& button) {
        if (button.Name == "Mode Solo") {
            WorldMenu->NetworkMode = false;
            WorldMenu->OnExit = [this](bool back) { Exit(back); };
            WorldMenu->Show();
        } else if (button.Name == "Prev") {
            NetCall(OnExit, true);
            HideForm(*Form);
        } else {
            NetCall(MenuNetwork.ShowNetworkMenu, [this](bool back) { Exit(back); });
        }
    };
    AddPictureButton(*Form, "Mode Solo", 250, 200, 375, 75, "SoloMode.bmp")->OnClick = action;
    AddPictureButton(*Form, platform::Utf8ToWindows1252("Mode Réseau"), 250, 300, 375, 75,
                     "NetWorkModeButton.bmp")
        ->OnClick = action;
    AddPictureButton(*Form, "Prev", 50, 500, 260, 50)->OnClick = action;
    WorldMenu = std::make_unique<TWorldMenu>(style);
}

void TGameTypeMenu::Show() {
    ShowForm(*Form);
}

void TGameTypeMenu::Exit(bool back) {
    if (!back) {
        HideForm(*Form);
        NetCall(OnExit, false);
    }
}
