#pragma once

// Drawing a level in play, back to front: the background, the placed objects of layers 4 to 1,
// the enemies and projectiles under layer 3, the players under layer 2. Drawing reads the level
// and changes nothing the rules use: only the animation frames shown move on with the clock.

#include "game/base/Collisions.h"

class TEnnemy;
class TPlayer;
class TSprite;
class TTeleporter;
class TWobSurface;
class TWobElement;
class TWobObject;
class TPlayfield;

struct TFrameSource {
    int X = 0;
    int Y = 0;
};

// How DrawSpritePart cuts the frame at its split row.
enum TSpritePart : int {
    spAbove = 1, // the rows above the split
    spBelow = 2, // the rows from the split down
};

// Top-left corner of frame number frame in an animated element's picture.
TFrameSource ElementFrameSource(const TWobElement& element, int frame);

// Draws one placed object (and its column of tiles) when it is active.
void DrawPlacedObject(TPlayfield& field, TWobObject& object);

// The background's source offset for the current scroll, kept inside the picture.
TFrameSource BackgroundOffset(TPlayfield& field);

// Advances the sprite's animation by the clock and draws its frame with the top-left corner at
// screen (x, y), clipped to the screen. A sprite without frames, or whose picture holds no whole
// frame per row, draws nothing. A picture given is drawn instead of the sprite's own, laid out
// the same.
void DrawSprite(TSprite& sprite, int x, int y, TWobSurface* picture = nullptr);

// Draws the rows of the current frame above (spAbove) or from (spBelow) row split, the frame's
// top-left corner at screen (x, y), without advancing the animation.
void DrawSpritePart(const TSprite& sprite, int mode, int x, int y, int split,
                    TWobSurface* picture = nullptr);

// Draws a player: the teleport beam, the blinking while protected, the skid sprite; the second
// player in its own colours.
void DrawPlayer(TPlayfield& field, TPlayer& player);

// A player's name centred above its head, kept on the screen ("Joueur N" when it has none);
// nothing for a player off the screen.
void DrawPlayerName(TPlayfield& field, const TPlayer& player);

// The players of the frame's player layer: both in a network game, else the local player.
void DrawPlayers(TPlayfield& field);

// The teleport beam of width width, centred on screen point centre.
void DrawBeam(const TTeleporter& teleporter, TPoint centre, int width);

// Draws the enemy's current sprite; dead enemies are drawn too, enemies without one are not.
void DrawEnemy(TPlayfield& field, TEnnemy& enemy);

// Draws every projectile in flight that has a picture for the directions of its speeds.
void DrawBalls(TPlayfield& field);

// The whole level as the camera shows it, without the heads-up display; in a network game the
// players' names over everything.
void DrawWorld(TPlayfield& field);
