#include "game/simulation/ScreenInfo.h"

#include "game/base/Debugger.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/NetworkHooks.h"
#include "game/state/GlobalVar.h"

#include <cmath>
#include <cstdlib>

std::list<TFlyingIcon> FlyingIcons;

namespace {

THudResources hud;

// The heads-up display keeps its pictures for the whole run: the display frees them when it
// closes.
TWobSurface* LoadHudPicture(const std::string& fileName, int keyX, int keyY) {
    TWobSurface* picture = LoadSurface(DataPath("bmp", fileName)).release();
    SetColorKeyFromPixel(picture, keyX, keyY);
    return picture;
}

void DrawScore(const TPlayer& player, int w) {
    const std::string text = std::to_string(player.Score);
    const int tw = MeasureText(hud.LargeNum, w - 100, text).Width;
    WriteText(hud.LargeNum, w - tw - 20, 0, 70, text);
    BlitSurface(hud.LargeNuke, w - tw - 70, 18, 0, 0, 30, 30, true);
}

// During a duel: the other player's name and score under the local score, and the round trip of
// the connection in the top-left corner.
void DrawPeerInfo(int w) {
    const TGameEnv& env = *GameEnv;
    for (const TPlayer* other : {env.Player1.get(), env.Player2.get()}) {
        if (other != nullptr && other != env.LocalPlayer) {
            const std::string text = other->Name + " : " + std::to_string(other->Score);
            const int tw = MeasureText(env.MainTextFont, w / 2, text).Width;
            WriteText(env.MainTextFont, w - tw - 20, 60, w / 2, text);
        }
    }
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
        f = player.Life * 174 / maxLife + 26;
    }
    BlitSurface(hud.LifeLevel, w - 50, h - 25 - f, 0, 200 - f, 24, f, true);
}

void DrawWeapon(const TPlayer& player, int w, int h) {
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
    WriteText(font, pw + 50, h - 30 + (-fontHeight - ph) / 2, w - pw - 50,
              " x " + std::to_string(slot.Count));
}

void DrawExtraLives(const TPlayer& player, int w, int h) {
    for (int i = 0; i < player.LivesShown; ++i) {
        const int x = w - 85 - 35 * i;
        if (x >= 0) {
            BlitSurface(hud.ExtraLife, x, h - 50, 0, 0, 24, 25, true);
        }
    }
}

// Moves one coordinate toward its target by step without passing it.
std::int32_t StepToward(std::int32_t from, std::int32_t to, std::int64_t step) {
    if (from < to) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(from + step, to));
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(from - step, to));
}

// Draws every icon, then moves it by step pixels along its larger distance (the other one in
// proportion); an icon that reaches its target calls its arrival and leaves the list.
void DrawFlyingIcons() {
    const auto step = static_cast<std::int64_t>(FrameSeconds * 1000);
    if (step == 0) {
        return;
    }
    for (auto node = FlyingIcons.begin(); node != FlyingIcons.end();) {
        TFlyingIcon& icon = *node;
        BlitSurface(icon.Picture, icon.X, icon.Y, icon.SrcX, icon.SrcY, icon.Width, icon.Height,
                    icon.Transparent);
        const std::int64_t dx = std::abs(static_cast<std::int64_t>(icon.X) - icon.TargetX);
        const std::int64_t dy = std::abs(static_cast<std::int64_t>(icon.Y) - icon.TargetY);
        std::int64_t stepX = step;
        std::int64_t stepY = step;
        if (dy < dx) {
            stepY = step * dy / dx;
        } else if (dx < dy) {
            stepX = step * dx / dy;
        }
        icon.X = StepToward(icon.X, icon.TargetX, stepX);
        icon.Y = StepToward(icon.Y, icon.TargetY, stepY);
        if (icon.X != icon.TargetX || icon.Y != icon.TargetY) {
            ++node;
            continue;
        }
        if (icon.OnArrive) {
            icon.OnArrive();
        }
        ReleaseSurface(icon.Picture);
        node = FlyingIcons.erase(node);
    }
}

void DrawMessage(int w) {
    const TGameEnv& env = *GameEnv;
    if (env.MessageText.empty() ||
        MillisecondsBetween(env.MessageStart, Now()) >= env.MessageDuration) {
        return;
    }
    const int width = MeasureText(env.MainTextFont, w, env.MessageText).Width;
    WriteText(env.MainTextFont, (w - width) / 2, 100, w, env.MessageText);
}

} // namespace

const THudResources& HudResources() {
    return hud;
}

void InitHud() {
    hud = THudResources{};
    for (const auto& font : GameEnv->Fonts) {
        if (font->Name == "LargeNum") {
            hud.LargeNum = font.get();
            break;
        }
    }
    hud.LifeLevel = LoadHudPicture("lifelevel.bmp", 0, 199);
    hud.LargeNuke = LoadHudPicture("LargeNuke.bmp", 0, 0);
    hud.ExtraLife = LoadHudPicture("extralife.bmp", 0, 0);
    hud.LifeAdd = LoadHudPicture("lifeadd.bmp", 0, 0);
    FlyingIcons.clear();
}

void DrawHud() {
    const int w = GameEnv->ScreenWidth;
    const int h = GameEnv->ScreenHeight;
    if (const TPlayer* player = GameEnv->LocalPlayer) {
        DrawScore(*player, w);
        DrawLifeGauge(*player, w, h);
        DrawWeapon(*player, w, h);
        DrawExtraLives(*player, w, h);
        if (GameEnv->NetworkGame) {
            DrawPeerInfo(w);
        }
    }
    DrawFlyingIcons();
    DrawMessage(w);
}

void ShowGameMessage(const std::string& text, int milliseconds) {
    GameEnv->MessageText = text;
    GameEnv->MessageDuration = milliseconds;
    GameEnv->MessageStart = Now();
}

void AddFlyingIcon(TWobSurface* picture, int width, int height, int x, int y, int targetX,
                   int targetY, bool transparent, std::function<void()> onArrive, int srcX,
                   int srcY) {
    // The icon keeps its picture alive: the element that gave it may be freed with its level
    // before the icon arrives.
    TWobSurface* held = picture != nullptr ? LoadSurface(picture->FileName).release() : nullptr;
    FlyingIcons.push_front(TFlyingIcon{held, width, height, x, y, targetX, targetY, transparent,
                                       std::move(onArrive), srcX, srcY});
}
