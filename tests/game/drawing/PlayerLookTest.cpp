#include "game/drawing/PlayerLook.h"

#include "game/content/Sprites.h"
#include "game/drawing/WorldDrawing.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Display.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using platform::FromRgb565;
using platform::Rgb;
using platform::ToRgb565;

struct ColourCase {
    Rgb in;
    Rgb out;
};

TEST(PlayerLook, BluePartsTurnOrangeAndTheKeyStaysAsItIs) {
    const Rgb red{248, 0, 0};
    const ColourCase cases[] = {
        {{40, 80, 200}, {200, 80, 40}},     // the blue of the clothes
        {{232, 228, 240}, {240, 228, 232}}, // a bluish white
        {{240, 200, 168}, {240, 200, 168}}, // skin
        {{0, 0, 0}, {0, 0, 0}},             // the outline
        {{248, 0, 248}, {248, 0, 248}},     // blue no stronger than red
        {{0, 0, 248}, {0, 0, 248}},         // it would become the key
        {red, red},                         // the key
    };
    platform::Surface565 picture(static_cast<int>(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        picture.pixels[i] = ToRgb565(cases[i].in);
    }
    const std::uint16_t key = ToRgb565(red);
    const platform::Surface565 copy = SecondPlayerColours(picture, &key);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(copy.pixels[i], ToRgb565(cases[i].out)) << i;
    }
}

// Two players of one character, a blue block of 20 x 30, side by side on a black screen.
class PlayerLookDrawing : public testing::Test {
  protected:
    void SetUp() override {
        sprite.Surface = LoadSurface(game.WriteBmp("data/bmp/blue.bmp", 20, 30, kBlue));
        sprite.Loaded = true;
        sprite.FramesCount = 1;
        sprite.FrameWidth = 20;
        sprite.FrameHeight = 30;
        sprite.PictureWidth = 20;
        sprite.PictureHeight = 30;
        movement.Sprite = &sprite;
        TPlayfield& field = *Playfield;
        field.LevelWidth = 800;
        field.LevelHeight = 600;
        for (auto* slot : {&field.Player1, &field.Player2}) {
            *slot = std::make_unique<TPlayer>();
            (*slot)->Movement = &movement;
            (*slot)->Y = 300;
        }
        field.Player1->Number = 1;
        field.Player1->X = 100;
        field.Player1->Name = "Alice";
        field.Player2->Number = 2;
        field.Player2->X = 400;
        field.LocalPlayer = field.Player1.get();
    }
    void Draw() {
        std::fill(platform::BackBuffer().pixels.begin(), platform::BackBuffer().pixels.end(), 0);
        DrawWorld(*Playfield);
    }
    // Whether anything but black is drawn in the band of rows above the player at x.
    static bool NameAbove(int x) {
        for (int y = 300 - 26; y < 300; ++y) {
            for (int dx = -20; dx < 40; ++dx) {
                if (platform::BackBuffer().At(x + dx, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    static constexpr Rgb kBlue{0, 0, 248};
    HeadlessGame game;
    TSprite sprite;
    TMovement movement;
};

TEST_F(PlayerLookDrawing, TheSecondPlayerHasItsOwnColoursAndBothTheirNames) {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    const std::filesystem::path font = std::string(bin != nullptr ? bin : ".") + "/data/bft";
    if (!std::filesystem::exists(font / "MainText.bft")) {
        GTEST_SKIP() << "the demo fonts are not built in " << font;
    }
    TWobFont mainText;
    LoadFont(&mainText, (font / "MainText.bft").string(), font.string() + "/");
    GameEnv->MainTextFont = &mainText;
    TPlayfield& field = *Playfield;

    field.NetworkGame = true;
    Draw();
    EXPECT_EQ(platform::BackBuffer().At(110, 310), ToRgb565(kBlue));
    EXPECT_EQ(platform::BackBuffer().At(410, 310), ToRgb565({248, 0, 0}));
    EXPECT_TRUE(NameAbove(100));
    EXPECT_TRUE(NameAbove(400)); // "Joueur 2", it has no name

    // The same in the other view: the local player changes nothing in the looks.
    field.LocalPlayer = field.Player2.get();
    Draw();
    EXPECT_EQ(platform::BackBuffer().At(110, 310), ToRgb565(kBlue));
    EXPECT_EQ(platform::BackBuffer().At(410, 310), ToRgb565({248, 0, 0}));

    // A player out of the screen leaves no name at its edge.
    field.Player2->X = -30;
    Draw();
    EXPECT_FALSE(NameAbove(20));
    field.Player2->X = 400;

    // Alone, a player has no name over its head.
    field.NetworkGame = false;
    field.LocalPlayer = field.Player1.get();
    Draw();
    EXPECT_FALSE(NameAbove(100));
    GameEnv->MainTextFont = nullptr;
    UnloadFont(&mainText);
}

} // namespace
