/*
 * Builds the main menu and, from its background, its sounds and the given fonts, the style every
 * screen before play copies; those screens are made last, once the style is complete. The buttons
 * route to Action. Jouer opens the game-type menu with GameStart as its exit, which hides this
 * menu and stops its music only when a level has started. The destructor stops and closes the
 * music, then frees the screens before the surfaces and samples the style points into.
 */
#include "game/menus/MainMenuUnit.h"

#include "game/core/AppLoop.h"
#include "game/state/GlobalVar.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <cstdint>

TMainMenu::TMainMenu(const TWobFont* font, const TWobFont* highlightFont) {
    Background = std::make_unique<TAdvSurface>(MenuPicturePath("Back.bmp"));
    HoverSound = LoadSample(MenuPicturePath("OnIn.wav"));
    ClickSound = LoadSample(MenuPicturePath("OnClic.wav"));
    // The style holds plain pointers into these members, so they must outlive every screen built
    // from it.
    Style = {font, highlightFont, Background.get(), HoverSound.get(), ClickSound.get()};
    Form = NewForm(Style);
    platform::SeedRandom(static_cast<std::uint32_t>(Now()));
    Baby = std::make_unique<TAdvSurface>(MenuPicturePath("Bebe.bmp"));
    BabyRight = std::make_unique<TAdvSurface>(MenuPicturePath("Bebecd.bmp"));
    BabyLeft = std::make_unique<TAdvSurface>(MenuPicturePath("Bebecg.bmp"));
    const char* names[4] = {"Jouer", "Config", "Credits", "Quitter"};
    for (int i = 1; i <= 4; ++i) {
        // The buttons sit at x 250, stacked 90 apart starting from y 190: Jouer at 190, Config at
        // 280, Credits at 370 and Quitter at 460.
        TWobButton* button = AddPictureButton(*Form, names[i - 1], 250, 100 + 90 * i, 375, 75);
        button->OnClick = [this](TWobButton& b) { Action(b); };
        button->OnMouseEnter = [this](TWobButton&) {
            // Pointing at any button turns the child to a random side; leaving brings back the
            // plain picture.
            BabyImage->Picture = platform::RandomBelow(2) != 0 ? BabyLeft.get() : BabyRight.get();
        };
        button->OnMouseLeave = [this](TWobButton&) { BabyImage->Picture = Baby.get(); };
    }
    BabyImage = AddImage(*Form, platform::Utf8ToWindows1252("Bébé"));
    BabyImage->Picture = Baby.get();
    BabyImage->X = 0;
    BabyImage->Y = 200;
    BabyImage->Width = 173;
    BabyImage->Height = 257;
    KeyOutCornerColour(*AddMenuImage(*Form, "Titre", "wobtitre.bmp", 78, 30, 644, 122));
    PlaySample(HoverSound);
    OpenStream(&Music, MenuPicturePath("MenuPrincipal.mp3"));
    Credits = std::make_unique<TCreditsMenu>(Style, &Music);
    Config = std::make_unique<TConfigMenu>(Style);
    GameType = std::make_unique<TGameTypeMenu>(Style);
    GameOver = std::make_unique<TGameOverMenu>(Style);
    Intro = std::make_unique<TIntroMenu>(Style);
}

TMainMenu::~TMainMenu() {
    StopStream(&Music);
    CloseStream(&Music);
    Intro.reset();
    GameOver.reset();
    GameType.reset();
    Config.reset();
    Credits.reset();
    Form.reset();
}

void TMainMenu::Show() {
    ShowForm(*Form);
    // The first button is highlighted, so that Return plays at once.
    HighlightFirst(*Form);
    PlayStream(&Music);
}

void TMainMenu::ShowIntro() {
    Intro->Show();
}

void TMainMenu::GameStart(bool back) {
    if (!back) {
        HideForm(*Form);
        StopStream(&Music);
    }
}

void TMainMenu::Action(const TWobButton& button) {
    if (button.Name == "Jouer") {
        GameType->OnExit = [this](bool back) { GameStart(back); };
        GameType->Show();
    } else if (button.Name == "Config") {
        Config->Show();
    } else if (button.Name == "Credits") {
        Credits->Show();
    } else if (button.Name == "Quitter") {
        // Without an installed quit hook, the program ends through Terminate.
        if (OnQuit) {
            OnQuit();
        } else {
            Terminate();
        }
    }
}
