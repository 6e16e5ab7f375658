/*
 * Draws the heads-up display on top of the already drawn level, reading the screen size and fonts
 * from GameEnv and the pictures from HudResources. DrawHud draws the local player's score, life
 * gauge, selected weapon and extra lives, and in a network game the other player's score and the
 * round trip. It then draws the guardian's life bar, the flying icons and the message, whether or
 * not there is a local player. Each part is drawn over the ones before it, so the message comes
 * out on top.
 */
#include "game/drawing/HudDrawing.h"

#include "game/base/Debugger.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

void DrawScore(const TPlayer& player, int w) {
    const std::string text = std::to_string(player.Score);
    // The score is right-aligned 20 pixels from the screen's right edge, and the 30×30 icon sits
    // 50 pixels to the left of the text's start; with w = 640 and a text 60 wide, the text starts
    // at 560 and the icon at 510.
    const int tw = MeasureText(HudResources().LargeNum, w - 100, text).Width;
    WriteText(HudResources().LargeNum, w - tw - 20, 0, 70, text);
    BlitSurface(HudResources().LargeNuke, w - tw - 70, 18, 0, 0, 30, 30, true);
}

// During a duel: the other player's name and score under the local score, and the round trip of
// the connection in the top-left corner.
void DrawPeerInfo(TPlayfield& field, int w) {
    const TGameEnv& env = *GameEnv;
    for (const TPlayer* other : {field.Player1.get(), field.Player2.get()}) {
        // Only the player that is not the local one is listed; an empty slot is skipped.
        if (other != nullptr && other != field.LocalPlayer) {
            const std::string text = other->Name + " : " + std::to_string(other->Score);
            const int tw = MeasureText(env.MainTextFont, w / 2, text).Width;
            WriteText(env.MainTextFont, w - tw - 20, 60, w / 2, text);
        }
    }
    // The hook may be unset; -1 then stands for "no measure", and no round trip is written.
    const std::int64_t roundTrip = NetworkHooks.RoundTripMs ? NetworkHooks.RoundTripMs() : -1;
    if (roundTrip >= 0) {
        WriteText(env.MainTextFont, 10, 10, 200, std::to_string(roundTrip) + " ms");
    }
}

// The bottom f rows of the gauge picture, standing on the line h - 25.
void DrawLifeGauge(const TPlayer& player, int w, int h) {
    const int maxLife = player.Source ? player.Source->MaxLife : 0;
    int f = 0;
    if (maxLife == 0) {
        WriteLog("PANIC MODE : Player's MaxLife = 0");
    } else {
        // f runs from 26 rows at zero life to 200 at full life: a life of 50 out of 100 gives
        // 50*174/100 + 26 = 113. With a MaxLife of 0, f stays 0 and a zero-height rectangle is
        // copied.
        f = player.Life * 174 / maxLife + 26;
    }
    BlitSurface(HudResources().LifeLevel, w - 50, h - 25 - f, 0, 200 - f, 24, f, true);
}

void DrawWeapon(const TPlayer& player, int w, int h) {
    // An index outside the weapon list draws no weapon and no count.
    if (player.WeaponIndex < 0 ||
        static_cast<size_t>(player.WeaponIndex) >= player.Weapons.size()) {
        return;
    }
    const TWeaponSlot& slot = player.Weapons[static_cast<size_t>(player.WeaponIndex)];
    const TMunition* munition = slot.Munition;
    if (munition == nullptr || munition->PreviewSurface == nullptr) {
        return;
    }
    const int pw = munition->PrevWidth;
    const int ph = munition->PrevHeight;
    BlitSurface(munition->PreviewSurface, 30, h - ph - 30, 0, 0, pw, ph,
                munition->PreviewUsesTransparency);
    const TWobFont* font = GameEnv->LargeFont;
    const int fontHeight = font ? font->Height : 0;
    // Centres the text on the preview's height: the preview spans h-30-ph to h-30, and the text's
    // top is half a font height above that middle. With ph = 40 and a font 20 high, the text spans
    // h-60 to h-40. A missing font counts as 0 high.
    WriteText(font, pw + 50, h - 30 + (-fontHeight - ph) / 2, w - pw - 50,
              " x " + std::to_string(slot.Count));
}

void DrawExtraLives(const TPlayer& player, int w, int h) {
    for (int i = 0; i < player.LivesShown; ++i) {
        // Icons run leftwards 35 pixels apart from w-85, so with w = 640 they sit at 555, 520, 485
        // and so on; any that would start left of the screen is skipped.
        const int x = w - 85 - 35 * i;
        if (x >= 0) {
            BlitSurface(HudResources().ExtraLife, x, h - 50, 0, 0, 24, 25, true);
        }
    }
}

void DrawMessage(TPlayfield& field, int w) {
    const TGameEnv& env = *GameEnv;
    // The message shows only while less than MessageDuration milliseconds have passed since
    // MessageStart.
    if (field.MessageText.empty() ||
        MillisecondsBetween(field.MessageStart, Now()) >= field.MessageDuration) {
        return;
    }
    const int width = MeasureText(env.MainTextFont, w, field.MessageText).Width;
    WriteText(env.MainTextFont, (w - width) / 2, 100, w, field.MessageText);
}

// The life of the guardian in view, as a bar across the top of the screen: its frame, the life
// lost in dark red and the life left in bright red, in proportion to the life it started with.
void DrawGuardianLife(TPlayfield& field, int w) {
    const TEnnemy* guardian = GuardianInView(field);
    if (guardian == nullptr) {
        return;
    }
    // A missing source or a start life of 0 or less counts as 1, which keeps the division below
    // from being by zero.
    const int startLife = guardian->Source != nullptr && guardian->Source->StartLife > 0
                              ? guardian->Source->StartLife
                              : 1;
    const int left = (w - kGuardianBarWidth) / 2;
    // With a width of 300, a life of 50 out of 200 fills 75 pixels. The clamp keeps a life above
    // the start life, or below zero, inside the bar.
    const int filled =
        std::clamp(guardian->Life * kGuardianBarWidth / startLife, 0, kGuardianBarWidth);
    // Painted in this order, each rectangle covering the last: the light frame, the dark inside,
    // then the bright part for the life left.
    FillScreenRect(left - 2, kGuardianBarTop - 2, kGuardianBarWidth + 4, kGuardianBarHeight + 4,
                   platform::Rgb{250, 240, 220});
    FillScreenRect(left, kGuardianBarTop, kGuardianBarWidth, kGuardianBarHeight,
                   platform::Rgb{70, 15, 20});
    FillScreenRect(left, kGuardianBarTop, filled, kGuardianBarHeight, platform::Rgb{225, 35, 35});
}

void DrawFlyingIcons(TPlayfield& field) {
    // Icons are drawn in list order, so later ones cover earlier ones.
    for (const TFlyingIcon& icon : field.FlyingIcons) {
        BlitSurface(icon.Picture, icon.X, icon.Y, icon.SrcX, icon.SrcY, icon.Width, icon.Height,
                    icon.Transparent);
    }
}

} // namespace

void DrawHud(TPlayfield& field) {
    const int w = GameEnv->ScreenWidth;
    const int h = GameEnv->ScreenHeight;
    if (const TPlayer* player = field.LocalPlayer) {
        DrawScore(*player, w);
        DrawLifeGauge(*player, w, h);
        DrawWeapon(*player, w, h);
        DrawExtraLives(*player, w, h);
        if (field.NetworkGame) {
            DrawPeerInfo(field, w);
        }
    }
    // These are drawn even when there is no local player.
    DrawGuardianLife(field, w);
    DrawFlyingIcons(field);
    DrawMessage(field, w);
}
