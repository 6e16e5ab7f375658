/*
 * The game-over screen over the main menu. Its form uses the normal font for highlights, so only
 * Réessayer, which is given the style's highlight font, changes its text when pointed at. OK
 * clears the level and hides the screen; Réessayer hides it and calls OnRetry. Show fills in the
 * local player's total, centres it, and offers Réessayer only in solo while a world's level is in
 * play.
 */
#include "game/menus/MenuGameOver.h"

#include "game/base/GameConstants.h"
#include "game/menus/LevelFlow.h"
#include "game/menus/MenuNetwork.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Text.h"

TGameOverMenu::TGameOverMenu(const TMenuStyle& style) {
    TMenuStyle plain = style;
    plain.HighlightFont = style.Font;
    Form = NewForm(plain);
    AddPictureButton(*Form, "OK", 700, 500, 75, 50)->OnClick = [this](TWobButton&) {
        ClearLevel();
        HideForm(*Form);
    };
    AddMenuImage(*Form, "GameOver", "GameOver.bmp", 111, 200, 578, 91);
    Score = AddLabelAt(*Form, "Score", "", 250, 330, 300, 40);
    Retry = AddButton(*Form, "Retry");
    Retry->Caption = platform::Utf8ToWindows1252("Réessayer");
    Retry->HighlightFont = style.HighlightFont;
    Retry->X = 480;
    Retry->Y = 505;
    Retry->Width = 200;
    Retry->Height = 40;
    Retry->OnClick = [this](TWobButton&) {
        HideForm(*Form);
        NetCall(OnRetry);
    };
}

void TGameOverMenu::Show() {
    const TGameEnv& env = *GameEnv;
    const TPlayer* player = Playfield->LocalPlayer;
    Score->Text = player != nullptr ? "Score:   " + std::to_string(TotalScore(*player)) : "";
    // Centred under the banner.
    Score->X = (kScreenWidth - MeasureText(Score->Font, Score->Width, Score->Text).Width) / 2;
    Retry->Visible = !Playfield->NetworkGame && env.CurrentWorld != nullptr;
    ShowForm(*Form);
}
