#pragma once

// What the player's touch does to the placed objects of the level: life, extra lives, points,
// weapons and munitions, secret passages, messages, save zones, teleporters and the level's end.

#include "game/base/Collisions.h"

#include <functional>

class TPlayer;
class TWobElement;
class TWobObject;
class TPlayfield;

// Run by an end element. Start-up installs the one that ends the level; none runs while it is
// empty.
void SetEndLevelHook(std::function<void()> hook);
// Runs it, when installed (the other machine's player reached the end in a network game).
void RunEndLevelHook();

// The rectangle an object covers: its frame (animated) or picture, stretched down to the
// level's bottom edge or over its column of Down pictures.
TCollisionBox ObjectRect(TPlayfield& field, const TWobObject& o, const TWobElement& e);

// Applies, once per frame, the effects of every active walk-on object the player's collision
// box overlaps: layers 4 to 1, each in list order. An end element stops everything after it.
// Objects closed while guarded do nothing as long as a guardian of the level stands.
void ApplyElementEffects(TPlayfield& field, TPlayer& player);

// Ends the level by loading the next level of the current world, or its first level after the
// last one. Without a world nothing happens. A level that cannot be loaded leaves the game
// without a level (the loader has logged why).
void GoToNextLevel();
