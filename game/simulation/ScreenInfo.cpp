/*
 * Keeps the heads-up display's font and pictures in one file-level record and moves the icons of
 * collected items toward their place each frame. InitHud fills the record after start-up has
 * loaded the fonts, and HudResources hands it out read-only. AddFlyingIcon pushes an icon that
 * holds its own copy of the picture. MoveFlyingIcons then steps each icon, and when one lands it
 * calls its arrival, frees the copy and drops the icon. ShowGameMessage only stores the text, its
 * duration and its start time on the playfield.
 */
#include "game/simulation/ScreenInfo.h"

#include "game/base/Debugger.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"

#include <cmath>
#include <cstdlib>

namespace {

// Shared by every function here; InitHud replaces it as a whole.
THudResources hud;

// The heads-up display keeps its pictures for the whole run: the display frees them when it
// closes.
TWobSurface* LoadHudPicture(const std::string& fileName, int keyX, int keyY) {
    TWobSurface* picture = LoadSurface(DataPath("bmp", fileName)).release();
    // The pixel at (keyX, keyY) sets the transparent colour, so each picture's key depends on that
    // corner.
    SetColorKeyFromPixel(picture, keyX, keyY);
    return picture;
}

// Moves one coordinate toward its target by step without passing it.
std::int32_t StepToward(std::int32_t from, std::int32_t to, std::int64_t step) {
    // The sum is made in 64 bits so a large step cannot overflow, and min/max stop at the target:
    // from 10 to 14 with step 8 gives 14, not 18.
    if (from < to) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(from + step, to));
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(from - step, to));
}

} // namespace

void MoveFlyingIcons(TPlayfield& field) {
    // The frame's seconds become whole pixels, so 0.016 s moves 16 pixels; a frame under 1 ms
    // truncates to 0, and nothing moves.
    const auto step = static_cast<std::int64_t>(field.FrameSeconds * 1000);
    if (step == 0) {
        return;
    }
    for (auto node = field.FlyingIcons.begin(); node != field.FlyingIcons.end();) {
        TFlyingIcon& icon = *node;
        const std::int64_t dx = std::abs(static_cast<std::int64_t>(icon.X) - icon.TargetX);
        const std::int64_t dy = std::abs(static_cast<std::int64_t>(icon.Y) - icon.TargetY);
        std::int64_t stepX = step;
        std::int64_t stepY = step;
        // The longer axis gets the full step and the shorter one a share: dx 100, dy 50 and step
        // 16 give stepY 16*50/100 = 8. Each divisor is the strictly larger distance, so it is
        // never zero; equal distances, including both zero, keep full steps.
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
        // Arrival runs before the picture is released and the node erased; erase returns the next
        // node, so the loop goes on.
        if (icon.OnArrive) {
            icon.OnArrive(field);
        }
        ReleaseSurface(icon.Picture);
        node = field.FlyingIcons.erase(node);
    }
}

const THudResources& HudResources() {
    return hud;
}

void InitHud() {
    // Pointers from an earlier call are dropped; LargeNum stays null when no loaded font has that
    // name.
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
}

void ShowGameMessage(TPlayfield& field, const std::string& text, int milliseconds) {
    field.MessageText = text;
    field.MessageDuration = milliseconds;
    field.MessageStart = Now();
}

void AddFlyingIcon(TPlayfield& field, TWobSurface* picture, int width, int height, int x, int y,
                   int targetX, int targetY, bool transparent,
                   std::function<void(TPlayfield&)> onArrive, int srcX, int srcY) {
    // The icon keeps its picture alive: the element that gave it may be freed with its level
    // before the icon arrives.
    TWobSurface* held = picture != nullptr ? LoadSurface(picture->FileName).release() : nullptr;
    field.FlyingIcons.push_front(TFlyingIcon{held, width, height, x, y, targetX, targetY,
                                             transparent, std::move(onArrive), srcX, srcY});
}
