#pragma once

#include "tools/inspect/Inspect.h"

#include <string>
#include <vector>

class TWobForm;

namespace inspect {

// screen NAME [--frames N] [--out FILE.bmp]: one screen of the game as it shows after N frames
// of 20 ms, drawn headless; the back buffer is written as a 24-bit BMP when --out is given.
nlohmann::ordered_json ScreenCommand(const TCommandLine& line);

// The names the command takes, in the order of the usage text.
const std::vector<std::string>& ScreenNames();

// The name the command gives the screen that shows form ("continue" for the quit question), or
// the empty string for a form of no screen it knows.
std::string ScreenName(const TWobForm& form);

} // namespace inspect
