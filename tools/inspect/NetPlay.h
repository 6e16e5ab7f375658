#pragma once

// One network game played headless by two processes that speak the game's protocol.

#include "tools/inspect/Inspect.h"

namespace inspect {

// netplay --role server|client [--host H] [--port P] [--name NAME] [--level FILE.lev]
//         [--frames N] [--dt MS] [--hold ACTION@A-B]... [--press ACTION@F]... [--timeout S]
// Events as they happen, then one line per frame with both players and the enemies.
void NetPlayCommand(const TCommandLine& line, const TLineSink& print);

} // namespace inspect
