/*
 * Plays the opening on its own form, one step per draw through OnDraw. The walker moves left from
 * x 900 by one pixel every 10 ms, cycling cells from two sprite sheets, with the title 250 pixels
 * to its right. End hides the form and frees both sheets once the title has been held at x 78 for
 * 3 seconds, or at once on Escape or a listed pad button. After End, Ended makes every later call
 * return at once.
 */
#include "game/menus/IntroMenu.h"

#include "game/core/InputUnit.h"
#include "platform/Pad.h"
#include "platform/Text.h"

namespace {

constexpr int kEscape = 27;
constexpr int kTitleStop = 78;
constexpr int kTitleRestMs = 3000;

} // namespace

TIntroMenu::TIntroMenu(const TMenuStyle& style) : Form(NewForm(style)) {
    Form->OnDraw = [this](TWobForm&) { Animate(); };
    SheetUp = std::make_unique<TAdvSurface>(MenuPicturePath("BebeIntroMarcheU.bmp"));
    SheetDown = std::make_unique<TAdvSurface>(MenuPicturePath("BebeIntroMarcheD.bmp"));
    Walker = AddImage(*Form, platform::Utf8ToWindows1252("Bébé marche"));
    Walker->Picture = SheetUp.get();
    Walker->Visible = false;
    Walker->X = 900;
    Walker->Y = 299;
    Walker->Height = 300;
    Title = AddMenuImage(*Form, "WobbleWick", "wobtitre.bmp", 0, 0, 644, 122);
    Title->Visible = false;
    KeyOutCornerColour(*Title);
    Splash = AddMenuImage(*Form, platform::Utf8ToWindows1252("VEXO Présente"), "vexopresente.bmp",
                          200, 50, 400, 200);
}

void TIntroMenu::Show() {
    StartTime = Now();
    ShowForm(*Form);
}

void TIntroMenu::Animate() {
    if (Ended) {
        return;
    }
    const TDateTime now = Now();
    const std::int64_t t = MillisecondsBetween(StartTime, now);

    // f counts 71 ms steps within each second, from 0 to 14. For example, t 500 gives f 7, which
    // is cell 7 of the up sheet at (600, 300); f 8 to 14 take cells 0 to 6 of the down sheet.
    const int f = static_cast<int>((t % 1000) / 71);
    TAdvSurface* sheet = f / 8 == 0 ? SheetUp.get() : SheetDown.get();
    const int k = f % 8;
    sheet->SourceX = (k % 4) * 200;
    sheet->SourceY = (k / 4) * 300;
    Walker->Picture = sheet;

    // At t 2000, x is 700 and the walker shows 100 wide; from x 600 down it is its full 200.
    const int x = static_cast<int>(900 - t / 10);
    Walker->Width = x > 600 ? 800 - x : 200;
    Walker->X = x;
    // Past the left edge the cell is cut instead: at x -50 it draws 150 wide at x 0, starting 50
    // further into the cell.
    if (-200 < x && x < 0) {
        Walker->Width = x + 200;
        sheet->SourceX += -x;
        Walker->X = 0;
    }
    Walker->Visible = -200 < x && x < 800;

    int titleX = x + 250;
    // The title is held at 78 once x drops below -172, which is from t 10730 on; the first such
    // frame starts the 3-second rest.
    if (titleX < kTitleStop) {
        titleX = kTitleStop;
        if (!Arrived) {
            Arrived = true;
            PauseStartTime = now;
        } else if (MillisecondsBetween(PauseStartTime, now) > kTitleRestMs) {
            End();
            return;
        }
    }
    Title->X = titleX;
    Title->Y = 339;
    Title->Visible = titleX < 800;
    Title->Width = titleX + 644 > 800 ? 800 - titleX : 644;

    if (IsKeyDown(kEscape) || platform::IsPadButtonDown(platform::kPadEast) ||
        platform::IsPadButtonDown(platform::kPadSouth) ||
        platform::IsPadButtonDown(platform::kPadStart)) {
        End();
    }
}

void TIntroMenu::End() {
    Ended = true;
    Walker->Picture = nullptr;
    Walker->Visible = false;
    SheetUp.reset();
    SheetDown.reset();
    HideForm(*Form);
}
