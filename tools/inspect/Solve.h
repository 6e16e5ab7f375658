#pragma once

// A search over the player's keys for a way from a level's start to its end.

#include "tools/inspect/Inspect.h"

namespace inspect {

// solve NAME.lev [--budget SECONDS] [--dt MS]
// Searches short spans of held keys (Run always held; Right, Left and Jump in six mixes), best
// first toward the nearest end object along the level's ways, from snapshots of the level rather
// than replays; when that finds nothing, it searches again with three more mixes that also press
// Shoot. While a guardian that keeps the end closed stands in view, it is fought (shooting,
// dodging, taking the next weapon) and places where it has less life come first. Prints the
// route as the --hold and --press options that simulate replays, its length in frames and how
// many spans were tried; InspectError "not found within the budget" when the budget (60 seconds
// of processor time by default) runs out or every reachable place has been tried.
void SolveCommand(const TCommandLine& line, const TLineSink& print);

} // namespace inspect
