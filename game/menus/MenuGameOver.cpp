#include "game/menus/MenuGameOver.h"

#include "game/state/GlobalVar.h"

TGameOverMenu::TGameOverMenu(const TMenuStyle& style) {
    TMenuStyle plain = style;
    plain.HighlightFont = style.Font;
    Form = NewForm(plain);
    AddPictureButton(*Form, "OK", 700, 500, 75, 50)->OnClick = [this](TWobButton&) {
        ClearLevel();
        HideForm(*Form);
    };
    AddMenuImage(*Form, "GameOver", "GameOver.bmp", 111, 200, 578, 91);
}
