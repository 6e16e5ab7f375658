#pragma once

// What the heads-up display shows beside the player's own fields: the icons of collected items
// flying to their place, the on-screen message, and the display's pictures.

#include <cstdint>
#include <functional>
#include <list>
#include <string>

class TWobFont;
class TWobSurface;
class TPlayfield;

// The display's font and pictures, loaded by InitHud.
struct THudResources {
    const TWobFont* LargeNum = nullptr;
    TWobSurface* LifeLevel = nullptr;
    TWobSurface* LargeNuke = nullptr;
    TWobSurface* ExtraLife = nullptr;
    TWobSurface* LifeAdd = nullptr;
};
const THudResources& HudResources();

// Finds the "LargeNum" font and loads the display's four pictures. Called once by start-up,
// after the display is open and the fonts are loaded.
void InitHud();

// Moves every flying icon by the frame's milliseconds in pixels along its larger distance (the
// other one in proportion); an icon that reaches its target calls its arrival and leaves the
// list.
void MoveFlyingIcons(TPlayfield& field);

// Shows text near the top of the screen for that many milliseconds from now.
void ShowGameMessage(TPlayfield& field, const std::string& text, int milliseconds);

// Starts an icon flying from (x, y) to (targetX, targetY), screen pixels, showing the width x
// height rectangle of its picture at (srcX, srcY). A missing picture flies unseen, and still
// calls onArrive when it gets there.
void AddFlyingIcon(TPlayfield& field, TWobSurface* picture, int width, int height, int x, int y,
                   int targetX, int targetY, bool transparent,
                   std::function<void(TPlayfield&)> onArrive, int srcX = 0, int srcY = 0);
