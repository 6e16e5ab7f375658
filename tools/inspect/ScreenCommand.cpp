/*
 * Shows one named game screen headless and can save its picture as a 24-bit BMP. ScreenCommand
 * checks the name against ScreenNames, then builds the game state, input events and screens in a
 * fixed order. ShowScreen opens the screens beneath the requested one first, and starts the first
 * level for screens shown over play. Each frame then advances the clock and runs the idle handler
 * once. ScreenName works in the other direction, turning a shown form back into its screen name
 * for other commands' output.
 */
#include "tools/inspect/ScreenCommand.h"

#include "game/core/AppLoop.h"
#include "game/core/InputUnit.h"
#include "game/menus/GameScreens.h"
#include "game/presentation/GestionDX.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"
#include "tools/inspect/Script.h"

#include <memory>
#include <utility>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

// Each frame moves the clock by this step, so --frames 5 advances it by 100 ms.
constexpr int kFrameMs = 20;

// The input events and the picture cursor, as start-up makes them; gone with the object.
class TScreenSession {
  public:
    // The cursor lives in the mouse of the new input events, so the events must be created and
    // hooked before the cursor is set up; the screens are created last.
    TScreenSession() {
        InputEvents = std::make_unique<TInputEvents>();
        HookWindowEvents(*InputEvents);
        TPicCursor& cursor = InputEvents->Mouse->Cursor;
        cursor.Picture = LoadSurface(DataPath("mnu", "Cursor1.bmp"));
        SetColorKeyFromPixel(cursor.Picture, 31, 0);
        SetCursorEnabled(cursor, true);
        SetCursorVisible(cursor, true);
        CreateScreens(nullptr);
    }
    // Teardown runs roughly in reverse. The idle handler is cleared because StartFirstLevel may
    // have installed one, and it must not outlive the screens.
    ~TScreenSession() {
        FreeScreens();
        SetIdleHandler(nullptr);
        UnhookWindowEvents(InputEvents);
    }
    TScreenSession(const TScreenSession&) = delete;
    TScreenSession& operator=(const TScreenSession&) = delete;
};

// The screens shown over play have a level under them: the first level of the first world.
void StartFirstLevel(TWorldMenu& worlds) {
    // Only the first world is checked, so a level in a later world does not satisfy this.
    if (worlds.Worlds.empty() || worlds.Worlds.front().World->Levels.empty()) {
        throw InspectError("the screen is shown over play, and no world of data/wrd/ has a level");
    }
    TWorld* world = worlds.Worlds.front().World.get();
    std::string error;
    if (!StartLevel(world->Levels.front()->FileName, &error)) {
        throw InspectError(platform::Windows1252ToUtf8(error));
    }
    // The world, level index and local player are set by hand after StartLevel. The idle handler
    // only reports that it is not done.
    GameEnv->CurrentWorld = world;
    GameEnv->LevelIndex = 0;
    Playfield->LocalPlayer = Playfield->Player1.get();
    SetIdleHandler([](bool& done) { done = false; });
}

// Menu screens are opened along with their parent screens. Any name the earlier branches do not
// match starts a level, and the last else catches "abort".
void ShowScreen(const std::string& name) {
    TMainMenu& main = *Screens->MainMenu;
    TWorldMenu& worlds = *main.GameType->WorldMenu;
    if (name == "intro") {
        main.Show();
        main.ShowIntro();
    } else if (name == "main") {
        main.Show();
    } else if (name == "gametype") {
        main.Show();
        main.GameType->Show();
    } else if (name == "credits") {
        main.Show();
        main.Credits->Show();
    } else if (name == "config") {
        main.Show();
        main.Config->Show();
    } else if (name == "worlds") {
        main.Show();
        main.GameType->Show();
        worlds.Show();
    } else if (name == "levels") {
        if (worlds.Worlds.empty()) {
            throw InspectError("no world in data/wrd/ to list the levels of");
        }
        main.Show();
        main.GameType->Show();
        worlds.Show();
        worlds.OpenWorld(0);
    } else {
        StartFirstLevel(worlds);
        if (name == "endlevel") {
            Screens->EndLevel->ShowEndLevel();
        } else if (name == "gameover") {
            main.Show();
            main.GameOver->Show();
        } else if (name == "worldcomplete") {
            // The level is cleared before this screen is shown. The flag is true when the first
            // world opens no further world.
            ClearLevel();
            main.Show();
            const TWorld& world = *worlds.Worlds.front().World;
            Screens->WorldComplete->Show(world, !worlds.OpensAnotherWorld(world));
        } else if (name == "continue" || name == "quit") {
            Screens->Continue->Show();
        } else if (name == "pause") {
            Screens->Pause->Show();
        } else {
            Screens->Aborted->Show();
        }
    }
}

} // namespace

// Built once. This order is the order the unknown-screen error lists the names in.
const std::vector<std::string>& ScreenNames() {
    static const std::vector<std::string> names = {
        "intro",    "main",     "gametype", "credits", "config", "worlds", "levels",
        "endlevel", "gameover", "continue", "pause",   "quit",   "abort",  "worldcomplete"};
    return names;
}

// Returns empty when no screens exist or the form matches none of them. "quit" is never returned,
// because it shows the continue form, which reports "continue". A missing level menu gives a null
// entry, which no form matches.
std::string ScreenName(const TWobForm& form) {
    if (!Screens) {
        return {};
    }
    const TMainMenu& main = *Screens->MainMenu;
    const TWorldMenu& worlds = *main.GameType->WorldMenu;
    const std::pair<const TWobForm*, const char*> named[] = {
        {main.Intro->Form.get(), "intro"},
        {main.Form.get(), "main"},
        {main.GameType->Form.get(), "gametype"},
        {main.Credits->Form.get(), "credits"},
        {main.Config->Form.get(), "config"},
        {worlds.Form.get(), "worlds"},
        {worlds.LevelMenu ? worlds.LevelMenu->Form.get() : nullptr, "levels"},
        {Screens->EndLevel->Form.get(), "endlevel"},
        {main.GameOver->Form.get(), "gameover"},
        {Screens->Continue->Form.get(), "continue"},
        {Screens->Pause->Form.get(), "pause"},
        {Screens->Aborted->Form.get(), "abort"},
        {Screens->WorldComplete->Form.get(), "worldcomplete"},
    };
    for (const auto& [shown, name] : named) {
        if (shown == &form) {
            return name;
        }
    }
    return {};
}

json ScreenCommand(const TCommandLine& line) {
    // at(0) throws std::out_of_range when the line has no word.
    const std::string& name = line.Words.at(0);
    bool known = false;
    std::string list;
    // The loop keeps going after a match so that list holds every name for the error message.
    for (const std::string& candidate : ScreenNames()) {
        known = known || candidate == name;
        list += (list.empty() ? "" : ", ") + candidate;
    }
    if (!known) {
        throw InspectError("unknown screen \"" + name + "\"; the screens are " + list);
    }
    int frames = 1;
    if (const auto n = line.Options.find("--frames"); n != line.Options.end()) {
        frames = ParseCount(n->second, "--frames", 1);
    }
    const TManualControls controls;
    PreparePlay();
    const TScreenSession session;
    ShowScreen(name);
    // The handler's done flag starts true and is ignored afterwards; when no handler is set, only
    // the clock moves.
    for (int frame = 0; frame < frames; ++frame) {
        platform::AdvanceClock(kFrameMs);
        bool done = true;
        const TIdleHandler handler = GetIdleHandler();
        if (handler) {
            handler(done);
        }
    }
    json result = {{"screen", name}, {"frames", frames}};
    // The picture is saved once, after the last frame; a failed write throws instead of returning
    // a result.
    if (const auto out = line.Options.find("--out"); out != line.Options.end()) {
        if (!platform::SaveBmp24(out->second, platform::BackBuffer())) {
            throw InspectError("cannot write " + out->second);
        }
        result["out"] = out->second;
    }
    return result;
}

} // namespace inspect
