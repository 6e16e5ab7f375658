#pragma once

// The headless game: a level played frame by frame with the clock stepped by a fixed amount and
// the keys held or pressed as the command line says.

#include "tools/inspect/Inspect.h"
#include "tools/inspect/Script.h"

#include <string>
#include <vector>

namespace inspect {

struct TPress {
    int Action = 0;
    int Frame = 0;
};

// What a run does: which level, how many frames of how many milliseconds, and the keys.
struct TRunPlan {
    std::string Level;
    int Frames = 0;
    int DtMs = kDefaultDtMs;
    std::vector<THold> Holds;
    std::vector<TPress> Presses;
};

// --dt, --hold, --pad and --press into the plan.
void ParseKeys(const TCommandLine& line, TRunPlan& plan);

// Loads the plan's level as the game does, with the random engine seeded alike at every run;
// the clock starts at the end of the load.
void StartPlan(const TRunPlan& plan);

// Frame f: the clock moves, the keys and controller buttons are set, the presses go to the key
// handler, then the idle pass runs (the frame, then player control).
void RunFrame(const TRunPlan& plan, int frame);

// simulate NAME.lev --frames N [--dt MS] [--hold ACTION@A-B]... [--pad ACTION@A-B]...
//          [--press ACTION@F]...
// --hold holds the action's key, --pad its controller button.
// One object per frame: the player, the enemies, the projectiles and the level's state.
void SimulateCommand(const TCommandLine& line, const TLineSink& print);

// render: the same frames, then the back buffer written as a 24-bit BMP (--out FILE.bmp).
nlohmann::ordered_json RenderCommand(const TCommandLine& line);

} // namespace inspect
