#pragma once

#include "tools/inspect/Inspect.h"

namespace inspect {

// screen NAME [--frames N] [--out FILE.bmp]: one screen of the game as it shows after N frames
// of 20 ms, drawn headless; the back buffer is written as a 24-bit BMP when --out is given.
nlohmann::ordered_json ScreenCommand(const TCommandLine& line);

// The names the command takes, in the order of the usage text.
const std::vector<std::string>& ScreenNames();

} // namespace inspect
