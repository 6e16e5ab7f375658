#pragma once

// The headless game: a level played frame by frame with the clock stepped by a fixed amount and
// the keys held or pressed as the command line says.

#include "tools/inspect/Inspect.h"

#include <string>

namespace inspect {

// A whole number of at least least; InspectError naming what otherwise.
int ParseCount(const std::string& text, const std::string& what, int least);

// The clock (stepped by hand from a fixed start) and the keys belong to a run while it lasts.
class TManualControls {
  public:
    TManualControls();
    ~TManualControls();
    TManualControls(const TManualControls&) = delete;
    TManualControls& operator=(const TManualControls&) = delete;
};

// simulate NAME.lev --frames N [--dt MS] [--hold ACTION@A-B]... [--pad ACTION@A-B]...
//          [--press ACTION@F]...
// --hold holds the action's key, --pad its controller button.
// One object per frame: the player, the enemies, the projectiles and the level's state.
void SimulateCommand(const TCommandLine& line, const TLineSink& print);

// render: the same frames, then the back buffer written as a 24-bit BMP (--out FILE.bmp).
nlohmann::ordered_json RenderCommand(const TCommandLine& line);

} // namespace inspect
