/*
 * Plays a level headless for a fixed count of frames. The command line becomes a TRunPlan, and
 * StartPlan loads the level with the random engine seeded. RunFrame then steps the clock, sets the
 * held keys or buttons and sends the presses before the game's idle pass runs. SimulateCommand
 * prints the state after every frame, while RenderCommand only writes the back buffer after the
 * last one. Both build TManualControls before PreparePlay and StartPlan, so the manual clock and
 * the released keys are in place for the load and for every frame.
 */
#include "tools/inspect/Simulate.h"

#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/core/FrameCycle.h"
#include "game/presentation/FrameRate.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/simulation/ScreenInfo.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Pad.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "tools/inspect/Script.h"
#include "tools/inspect/StateJson.h"

#include <string>
#include <vector>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

// A press names a single frame, so "shoot@12" reaches the key handler on frame 12 only, and frames
// count from 1.
TPress ParsePress(const std::string& text) {
    const size_t at = text.find('@');
    if (at == std::string::npos) {
        throw InspectError("--press takes ACTION@F: \"" + text + "\"");
    }
    return TPress{ParseAction(text.substr(0, at), "--press"),
                  ParseCount(text.substr(at + 1), "--press's frame", 1)};
}

// The level is the first word, passed through BareFileName and converted from UTF-8 to
// Windows-1252 for the game.
TRunPlan ParsePlan(const TCommandLine& line) {
    TRunPlan plan;
    plan.Level = platform::Utf8ToWindows1252(BareFileName(line.Words.at(0)));
    const auto frames = line.Options.find("--frames");
    if (frames == line.Options.end()) {
        throw InspectError("--frames N is required");
    }
    // --frames 0 is accepted: the level loads but no frame runs, so simulate prints nothing and
    // render saves the buffer as the load left it.
    plan.Frames = ParseCount(frames->second, "--frames", 0);
    ParseKeys(line, plan);
    return plan;
}

// An enemy without a Source reports Movement as null, and a playfield without Balls yields an
// empty list.
json FrameState(int frame) {
    const TPlayfield& field = *Playfield;
    json enemies = json::array();
    for (const auto& e : field.Ennemies) {
        enemies.push_back(
            {{"X", Number(e->X)},
             {"Y", Number(e->Y)},
             {"Life", e->Life},
             {"Walk", e->Walk},
             {"Guardian", e->Guardian},
             {"Movement",
              e->Source != nullptr ? MovementIndex(e->Movement, e->Source->Movements) : json()}});
    }
    json balls = json::array();
    if (field.Balls) {
        for (const auto& b : field.Balls->List) {
            balls.push_back({{"X", Number(b->X)},
                             {"Y", Number(b->Y)},
                             {"SpeedX", Number(b->SpeedX)},
                             {"SpeedY", Number(b->SpeedY)},
                             {"Munition", MunitionId(b->Munition)}});
        }
    }
    const TPlayer* player = field.LocalPlayer;
    return {{"frame", frame},
            {"Player", player != nullptr ? PlayerState(*player) : json(nullptr)},
            {"Ennemies", enemies},
            {"Balls", balls},
            {"MessageText", platform::Windows1252ToUtf8(field.MessageText)},
            {"LevelEnded", Playfield->LevelEnded},
            {"GameOver", Playfield->GameOverRequested}};
}

} // namespace

void ParseKeys(const TCommandLine& line, TRunPlan& plan) {
    // Here --dt may be 0, which leaves the clock still between frames.
    if (const auto dt = line.Options.find("--dt"); dt != line.Options.end()) {
        plan.DtMs = ParseCount(dt->second, "--dt", 0);
    }
    // OptionList is walked in order, so each repeated --hold, --pad or --press adds its own entry,
    // unlike the single lookup for --dt.
    for (const auto& [option, value] : line.OptionList) {
        if (option == "--hold" || option == "--pad") {
            plan.Holds.push_back(ParseHold(value, option));
        } else if (option == "--press") {
            plan.Presses.push_back(ParsePress(value));
        }
    }
}

void StartPlan(const TRunPlan& plan) {
    SetEndLevelHook(nullptr); // an end element only marks the level as ended
    platform::SeedRandom(0);  // teleporters choose the same destinations at every run
    std::string error;
    if (!StartLevel(plan.Level, &error)) {
        throw InspectError(platform::Windows1252ToUtf8(error));
    }
    Playfield->LocalPlayer = Playfield->Player1.get();
}

void RunFrame(const TRunPlan& plan, int frame) {
    platform::AdvanceClock(plan.DtMs);
    // Everything is released at the start of each frame, so a hold ends after its Last frame with
    // no release step: with "jump@3-5", jump is down on frames 3 to 5 and up on 6.
    platform::ReleaseAllKeys();
    platform::ReleaseAllPadButtons();
    for (const THold& hold : plan.Holds) {
        if (hold.First <= frame && frame <= hold.Last) {
            const size_t action = static_cast<size_t>(hold.Action);
            if (hold.Pad) {
                // The action's number indexes both PadButtons and Keys, so --pad and --hold name
                // actions alike.
                platform::SetPadButtonDown(GameEnv->PadButtons[action], true);
            } else {
                platform::SetVirtualKeyDown(GameEnv->Keys[action], true);
            }
        }
    }
    for (const TPress& press : plan.Presses) {
        if (press.Frame == frame) {
            // A press is sent once to the key handler as a key-down and is not left held on later
            // frames.
            int key = GameEnv->Keys[static_cast<size_t>(press.Action)];
            FormOnKeyDown(key);
        }
    }
    bool done = true;
    OnGameIdle(done);
}

void SimulateCommand(const TCommandLine& line, const TLineSink& print) {
    const TRunPlan plan = ParsePlan(line);
    const TManualControls controls;
    PreparePlay();
    StartPlan(plan);
    // Frames run from 1 to match the numbers the options take.
    for (int frame = 1; frame <= plan.Frames; ++frame) {
        RunFrame(plan, frame);
        print(FrameState(frame));
    }
}

json RenderCommand(const TCommandLine& line) {
    const TRunPlan plan = ParsePlan(line);
    const auto out = line.Options.find("--out");
    if (out == line.Options.end()) {
        throw InspectError("--out FILE.bmp is required");
    }
    const TManualControls controls;
    PreparePlay();
    StartPlan(plan);
    for (int frame = 1; frame <= plan.Frames; ++frame) {
        RunFrame(plan, frame);
    }
    // The back buffer is read after the last frame's idle pass, and a failed write becomes an
    // InspectError.
    if (!platform::SaveBmp24(out->second, platform::BackBuffer())) {
        throw InspectError("cannot write " + out->second);
    }
    return {{"frames", plan.Frames}, {"out", out->second}};
}

} // namespace inspect
