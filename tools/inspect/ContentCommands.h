#pragma once

// The commands that read one content file each.

#include "tools/inspect/Inspect.h"

namespace inspect {

nlohmann::ordered_json LevelCommand(const TCommandLine& line);
nlohmann::ordered_json WorldCommand(const TCommandLine& line);
nlohmann::ordered_json ElementCommand(const TCommandLine& line);
nlohmann::ordered_json CharacterCommand(const TCommandLine& line);
nlohmann::ordered_json MunitionCommand(const TCommandLine& line);
nlohmann::ordered_json FontCommand(const TCommandLine& line);

} // namespace inspect
