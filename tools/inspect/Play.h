#pragma once

// The whole game run headless from start-up: the screens and levels as the player meets them,
// driven frame by frame by a script of mouse and key input.

#include "tools/inspect/Inspect.h"

namespace inspect {

// play [--frames N] [--dt MS] [--ini FILE] [--click X,Y@F]... [--move X,Y@F]... [--key NAME@F]...
// [--hold ACTION@A-B]... [--press ACTION@F]... [--out-every K --out-dir DIR]
// One object per frame: the shown screens with their controls, and the level and its player
// while one is loaded; then one object with the run's Engine.ini. --press sends an action's key
// down on a frame, as a fresh press even while the action is held.
void PlayCommand(const TCommandLine& line, const TLineSink& print);

} // namespace inspect
