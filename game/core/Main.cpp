/*
 * Starts and stops the game, runs the message loop, handles the play keys and reads and writes
 * Engine.ini through the platform's profile-string calls. StartGame creates GameEnv, the log, the
 * display, the input events with their cursor, sound and play state. It then installs the mouse
 * and key handlers and OnGameIdle, and finally starts a play-test or shows the start screens.
 * RunMessageLoop drains window events, handling quit, activation and the full-screen switch itself
 * and dispatching the rest. It then runs one idle pass and waits for events when that pass reports
 * done, until Terminate is called or a fatal error is raised.
 */
#include "game/core/Main.h"

#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/core/FrameCycle.h"
#include "game/core/InputUnit.h"
#include "game/menus/GameScreens.h"
#include "game/menus/MenuNetwork.h"
#include "game/presentation/FrameRate.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Projectiles.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Profile.h"
#include "platform/UserDirs.h"
#include "shared/ContentError.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kVkReturn = 13;
constexpr int kVkPause = 19;
constexpr int kVkF11 = 122;

// F11 and Alt+Enter switch between full screen and a window; Engine.ini remembers the choice.
bool IsScreenSwitch(const platform::InputEvent& event) {
    // Enter counts only with Alt held; F11 counts with any modifier.
    return event.kind == platform::InputEvent::Kind::KeyDown &&
           (event.key == kVkF11 || (event.key == kVkReturn && event.shift.alt));
}

void SwitchFullScreen() {
    // The new state is the opposite of the platform's current one. StartGame reads back only
    // "False", and every other value leaves full screen on.
    const bool on = !platform::IsFullScreen();
    platform::SetFullScreen(on);
    WriteEngineSetting("Display", "FullScreen", on ? "True" : "False");
}

// The idle handler is called once per loop pass. While it is empty, every pass only waits for
// events.
TIdleHandler idleHandler;
// Set by Terminate and cleared only by StartGame.
bool terminated = false;
// Starts true, so play runs before any activation event arrives.
bool windowActive = true;
bool nudgeKeys = false; // Engine.ini [Debug] NudgeKeys=True: the level designer's nudge keys
std::unique_ptr<TDebug> log;
std::string playTestLevel; // Engine --level FILE.lev: that level alone, then the program ends

// A play-test from the level editor: the level, which must lie in data/lev/, played with the
// solo rules and no screens; its end, the last life lost or Escape ends the program.
bool StartPlayTest() {
    const std::filesystem::path path(playTestLevel);
    std::error_code ec;
    const std::filesystem::path levels = std::filesystem::weakly_canonical(AppDir + "data/lev", ec);
    // Both folders are made canonical so that relative parts and links resolve before they are
    // compared. The level file must sit directly in data/lev, not in a subfolder of it.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec).parent_path(), ec);
    if (ec || folder != levels) {
        FatalError("A level to play-test must lie in " + AppDir + "data/lev/: " + playTestLevel);
        return false;
    }
    std::string reason;
    // Only the file name is passed on. When StartLevel has already raised a fatal error, that
    // message is kept.
    if (!StartLevel(path.filename().string(), &reason)) {
        if (!FatalErrorRaised()) {
            FatalError("Could not load the level " + playTestLevel + ": " + reason);
        }
        return false;
    }
    GameEnv->LocalPlayer = GameEnv->Player1.get();
    // The level's end and the game-over screen both end the program. The pause and abort slots are
    // empty, so those screens never open.
    SetEndLevelHook(Terminate);
    SetFrameScreens({Terminate, nullptr, nullptr});
    return true;
}
// Delete, End, Home and Page Down move the player one pixel left, down, up and right, through
// anything.
void NudgePlayer(TPlayer& player, int key) {
    switch (key) {
    case vk::Delete:
        player.X -= 1;
        break;
    case vk::End:
        player.Y += 1;
        break;
    case vk::Home:
        player.Y -= 1;
        break;
    case vk::PageDown:
        player.X += 1;
        break;
    default:
        break;
    }
}

} // namespace

std::string EngineIniPath() {
    // The path follows AppDir, so it depends on StartGame having set AppDir first.
    return platform::WritableFolder(AppDir, platform::WritableKind::Settings) + "Engine.ini";
}

std::string ReadEngineSetting(const std::string& section, const std::string& key) {
    return platform::ReadProfileString(EngineIniPath(), section, key);
}

void WriteEngineSetting(const std::string& section, const std::string& key,
                        const std::string& value) {
    // A failed write does not stop play: it is logged, printed on stderr, and the value is lost.
    if (!platform::WriteProfileString(EngineIniPath(), section, key, value)) {
        const std::string message = "cannot update " + EngineIniPath() +
                                    " (it cannot be read or written); " + key + " is not saved";
        WriteLog("PANIC MODE : " + message);
        std::fprintf(stderr, "WobbleWick: %s\n", message.c_str());
    }
}

int DefaultKey(int n) {
    // n must be a valid action index; it is not checked here.
    return kActions[static_cast<size_t>(n)].DefaultKey;
}

int ReadKeyBinding(int n) {
    const std::string value = ReadEngineSetting("Controls", "Key" + std::to_string(n));
    if (value.empty()) {
        return DefaultKey(n);
    }
    try {
        // A ContentError from parsing is reported and replaced by the default, so a bad binding
        // does not stop start-up.
        return ParseContentInt(value, EngineIniPath(), 0);
    } catch (const ContentError&) {
        std::fprintf(stderr, "WobbleWick: Engine.ini Key%d=%s is not a key code; using %d\n", n,
                     value.c_str(), DefaultKey(n));
        return DefaultKey(n);
    }
}

void SetIdleHandler(TIdleHandler handler) {
    idleHandler = std::move(handler);
}

TIdleHandler GetIdleHandler() {
    return idleHandler;
}

bool MainWindowActive() {
    return windowActive;
}

void SetMainWindowActive(bool active) {
    windowActive = active;
}

void Terminate() {
    terminated = true;
}

bool Terminated() {
    return terminated || FatalErrorRaised();
}

void FormOnKeyDown(int& key) {
    // Keys are ignored until there is a local player.
    TPlayer* player = GameEnv ? GameEnv->LocalPlayer : nullptr;
    if (player == nullptr) {
        return;
    }
    // In a play-test, Escape and Pause end the program before any other key handling.
    if (!playTestLevel.empty() && (key == vk::Escape || key == kVkPause)) {
        Terminate(); // a play-test has no screens: Escape goes back to the level editor
        return;
    }
    // The checks below are independent, so one key can both open a screen and trigger a bound
    // action.
    if (key == vk::Escape) {
        // The other machine is told and the message flushed before the question screen opens on
        // this side.
        if (GameEnv->NetworkGame) {
            NetCall(MenuNetwork.SendStop);
            NetCall(MenuNetwork.Flush);
        }
        PauseStart = Now();
        OpenQuitQuestion();
    }
    // The next-weapon key wraps from the last weapon back to index 0. With no weapons it does
    // nothing.
    if (key == GameEnv->Keys[kaNextWeapon] && !player->Weapons.empty()) {
        ++player->WeaponIndex;
        if (player->WeaponIndex >= static_cast<int>(player->Weapons.size())) {
            player->WeaponIndex = 0;
        }
    }
    if (key == kVkPause) {
        if (GameEnv->NetworkGame) {
            NetCall(MenuNetwork.SendPause, true);
            NetCall(MenuNetwork.Flush);
        }
        PauseRequested = true;
        PauseStart = Now();
        OpenPauseScreen();
    }
    if (nudgeKeys) {
        NudgePlayer(*player, key);
    }
    // The player cannot shoot while teleporting.
    if (key == GameEnv->Keys[kaShoot] && !player->Teleporting) {
        FirePlayerWeapon(*player);
    }
}

void PreparePlay() {
    TGameEnv& env = *GameEnv;
    // Loads one binding per action index, from 0 to kActionCount - 1.
    for (int n = 0; n < kActionCount; ++n) {
        env.Keys[static_cast<size_t>(n)] = ReadKeyBinding(n);
    }
    LoadFonts(env.Fonts);
    // Fonts are matched by exact name. A font missing from the set leaves its pointer unchanged.
    for (const auto& font : env.Fonts) {
        if (font->Name == "MainText") {
            env.MainTextFont = font.get();
        } else if (font->Name == "AdLibBTRed") {
            env.RedFont = font.get();
        } else if (font->Name == "AdLibBTBlue") {
            env.BlueFont = font.get();
        } else if (font->Name == "LargeFont") {
            env.LargeFont = font.get();
        }
    }
    InitHud();
    env.FrameDisplay = std::make_unique<TFrameDisplaySys>();
    StartFrameCount(*env.FrameDisplay);
    if (!env.Fonts.empty()) {
        env.FrameDisplay->Font = env.Fonts.front().get();
    }
    env.Teleporter = std::make_unique<TTeleporter>();
    env.Teleporter->Picture = LoadSurface(DataPath("bmp", "Teleport.bmp"));
    SetColorKeyFromPixel(env.Teleporter->Picture, 0, 0);
}

bool StartGame(const std::string& appDir, bool headless) {
    // State from an earlier run in the same process is reset first.
    terminated = false;
    ShuttingDown = false;
    ResetRunFlags();
    ClearFatalError();
    AppDir = appDir;
    GameEnv = std::make_unique<TGameEnv>();
    GameEnv->ScreenWidth = kScreenWidth;
    GameEnv->ScreenHeight = kScreenHeight;
    GameEnv->ColorDepth = 16;
    GameEnv->ScrollX = 0;
    GameEnv->ScrollY = 0;
    // Only the exact text "True" turns the nudge keys on.
    nudgeKeys = ReadEngineSetting("Debug", "NudgeKeys") == "True";
    log = std::make_unique<TDebug>(platform::WritableFolder(AppDir, platform::WritableKind::State) +
                                   "Debug.log");
    Debug = log.get();
    WriteLog("Started Wobblewick");
    std::error_code ec;
    // A headless start needs no content folder. A windowed start fails here without one, before
    // any display exists.
    if (!headless && !std::filesystem::is_directory(AppDir + "data", ec)) {
        FatalError("The game's content folder is missing: no data/ folder in " + AppDir);
        return false;
    }
    const int started =
        headless ? InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight)
                 : InitDirectDraw(GameEnv->ScreenWidth, GameEnv->ScreenHeight, GameEnv->ColorDepth);
    // When the display fails to start, StartGame returns false and leaves GameEnv and the log in
    // place.
    if (started != 0) {
        return false;
    }
    if (ReadEngineSetting("Display", "FullScreen") == "False") {
        platform::SetFullScreen(false);
    }
    platform::ShowDisplayWindow(true);

    InputEvents = std::make_unique<TInputEvents>();
    HookWindowEvents(*InputEvents);
    TPicCursor& cursor = InputEvents->Mouse->Cursor;
    cursor.Picture = LoadSurface(DataPath("mnu", "Cursor1.bmp"));
    SetColorKeyFromPixel(cursor.Picture, 31, 0);
    cursor.Width = 32;
    cursor.Height = 32;
    SetCursorEnabled(cursor, true);
    SetCursorVisible(cursor, true);

    InitSound();
    SetSoundWindow();

    // Every mouse move records its time and hides the picture cursor.
    InputEvents->Handlers.OnMouseMove = [](const platform::ShiftState&, int, int) {
        GameEnv->LastMouseMove = Now();
        SetCursorVisible(InputEvents->Mouse->Cursor, false);
    };

    PreparePlay();

    // Installed after PreparePlay has read GameEnv->Keys, which FormOnKeyDown compares keys
    // against.
    InputEvents->Handlers.OnKeyDown = [](int& key, const platform::ShiftState&) {
        FormOnKeyDown(key);
    };
    SetIdleHandler(OnGameIdle);
    // Without a window the screens are left to the caller (tests and tools build the ones
    // they look at).
    if (!headless && !playTestLevel.empty()) {
        // A play-test takes the place of the start screens, and its failure makes StartGame return
        // false.
        return StartPlayTest();
    }
    if (!headless) {
        CreateScreens(Terminate);
        ShowStartScreens();
    }
    return true;
}

void SetPlayTestLevel(const std::string& path) {
    playTestLevel = path;
}

void ShutdownGame() {
    ShuttingDown = true;
    // Input is unhooked first, so dispatch has no handlers to call while the rest is freed.
    UnhookWindowEvents(InputEvents);
    ClearLevel();
    SetIdleHandler(nullptr);
    FreeScreens();
    GameEnv.reset();
    platform::ShowDisplayWindow(false);
    UnloadDirectDraw();
    ReleaseDirectDraw();
    CloseSound();
    WriteLog("WobbleWick Closed.");
    // The global Debug pointer is cleared before the log it points to is freed.
    Debug = nullptr;
    log.reset();
}

int RunMessageLoop() {
    while (!Terminated()) {
        platform::InputEvent event;
        // Events are drained completely before the idle pass, and draining stops as soon as the
        // game is terminated.
        while (!Terminated() && platform::PollEvent(event)) {
            switch (event.kind) {
            case platform::InputEvent::Kind::Quit:
                Terminate();
                break;
            case platform::InputEvent::Kind::Activate:
                SetMainWindowActive(true);
                break;
            case platform::InputEvent::Kind::Deactivate:
                SetMainWindowActive(false);
                break;
            default:
                // The full-screen keys are handled here and never reach the screens' handlers.
                if (IsScreenSwitch(event)) {
                    SwitchFullScreen();
                } else if (InputEvents) {
                    DispatchInputEvent(*InputEvents, event);
                }
                break;
            }
        }
        if (Terminated()) {
            break;
        }
        // With no idle handler, done stays true and the pass only waits.
        bool done = true;
        // A copy: the handler may put another in its place while it runs.
        const TIdleHandler handler = idleHandler;
        if (handler) {
            handler(done);
        }
        if (done) {
            // Waits at most 100 ms before the loop checks again.
            platform::WaitForEvents(100);
        }
    }
    // The process exit code is 1 after a fatal error and 0 otherwise.
    return FatalErrorRaised() ? 1 : 0;
}
