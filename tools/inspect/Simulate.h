#pragma once

// The headless game: a level played frame by frame with the clock stepped by a fixed amount and
// the keys held or pressed as the command line says.

#include "tools/inspect/Inspect.h"

namespace inspect {

// simulate NAME.lev --frames N [--dt MS] [--hold ACTION@A-B]... [--press ACTION@F]...
// One object per frame: the player, the enemies, the projectiles and the level's state.
void SimulateCommand(const TCommandLine& line, const TLineSink& print);

// render: the same frames, then the back buffer written as a 24-bit BMP (--out FILE.bmp).
nlohmann::ordered_json RenderCommand(const TCommandLine& line);

} // namespace inspect
