#pragma once

// wobble-inspect check LEVEL: the level checks run on the level as the game loads it.

#include "game/base/LevelChecks.h"
#include "tools/inspect/Inspect.h"

namespace inspect {

// The loaded level (the game's environment) as the checks describe it.
levelcheck::TLevelDescription LoadedLevelDescription();

// The problems of one level, a JSON list: each with its code, the place and the French text.
nlohmann::ordered_json CheckCommand(const TCommandLine& line);

} // namespace inspect
