/*
 * Starts and stops the program and turns key presses and controller buttons into play actions.
 * StartGame runs in a fixed order: settings folder, global environment and playfield, network,
 * log, settings check, display, window events and cursor, sound, PreparePlay, input handlers, then
 * either the play-test level or the start screens. ShutdownGame undoes this roughly in reverse.
 * Three file-level values steer it: the nudge flag read from Engine.ini, the log that backs the
 * global Debug pointer, and the play-test path that SetPlayTestLevel must set before StartGame.
 * Controller Start and Back are translated into Pause and Escape and go through the same key
 * handler.
 */
#include "game/startup/Main.h"

#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/core/FrameCycle.h"
#include "game/core/InputUnit.h"
#include "game/menus/GameScreens.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/NetGame.h"
#include "game/network/NetworkMenu.h"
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
#include "platform/Memory.h"
#include "platform/Pad.h"
#include "platform/Text.h"
#include "platform/UserDirs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

bool nudgeKeys = false; // Engine.ini [Debug] NudgeKeys=True: the level designer's nudge keys
// Owned here; Debug points at it from StartGame until ShutdownGame clears Debug just before
// freeing it.
std::unique_ptr<TDebug> log;
std::string playTestLevel; // Engine --level FILE.lev: that level alone, then the program ends

// A play-test from the level editor: the level, which must lie in data/lev/, played with the
// solo rules and no screens; its end, the last life lost or Escape ends the program.
bool StartPlayTest() {
    const std::filesystem::path path(playTestLevel);
    std::error_code ec;
    // Both sides are made canonical, so a relative path or one with ".." still matches data/lev.
    // Any error in ec, a subfolder, or another folder is refused.
    const std::filesystem::path levels = std::filesystem::weakly_canonical(AppDir + "data/lev", ec);
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec).parent_path(), ec);
    if (ec || folder != levels) {
        FatalError(platform::Utf8ToWindows1252("Un niveau à essayer doit se trouver dans " +
                                               AppDir + "data/lev/ : " + playTestLevel));
        return false;
    }
    std::string reason;
    // Only the file name is passed, since its folder has just been checked.
    if (!StartLevel(path.filename().string(), &reason)) {
        // This keeps a fatal error that StartLevel already raised from being replaced by this
        // message.
        if (!FatalErrorRaised()) {
            FatalError(platform::Utf8ToWindows1252("Impossible de charger le niveau " +
                                                   playTestLevel + " : ") +
                       reason);
        }
        return false;
    }
    if (!Playfield->Player1) {
        FatalError(platform::Utf8ToWindows1252("Le niveau " + playTestLevel +
                                               " ne place aucun joueur : il n'y a rien à jouer."));
        return false;
    }
    // The key and pad handlers act only on LocalPlayer, so without this line the play-test would
    // ignore input.
    Playfield->LocalPlayer = Playfield->Player1.get();
    // The level's end and the frame screens named here all lead to Terminate, so the play-test has
    // no screen to return to.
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

void ChangeWeapon(TPlayer& player) {
    // With no weapons the index is left as it is; otherwise it wraps, so with 3 weapons index 2
    // goes to 0.
    if (!player.Weapons.empty()) {
        ++player.WeaponIndex;
        if (player.WeaponIndex >= static_cast<int>(player.Weapons.size())) {
            player.WeaponIndex = 0;
        }
    }
}

void Shoot(TPlayer& player) {
    // FirePlayerWeapon makes its own checks for rate, ammunition and a valid index; this adds only
    // the teleport check.
    if (!player.Teleporting) {
        FirePlayerWeapon(*Playfield, player);
    }
}

} // namespace

void FormOnKeyDown(int& key) {
    TPlayer* player = Playfield ? Playfield->LocalPlayer : nullptr;
    // Without a playfield or a local player every key is ignored.
    if (player == nullptr) {
        return;
    }
    if (!playTestLevel.empty() && (key == vk::Escape || key == vk::Pause)) {
        Terminate(); // a play-test has no screens: Escape goes back to the level editor
        return;
    }
    // These checks do not exclude one another, so a key that is both Escape and a bound action
    // does both. In a network game the peer is told to stop and the message flushed before the
    // quit question opens; PauseStart records when play halted.
    if (key == vk::Escape) {
        if (Playfield->NetworkGame) {
            NetCall(MenuNetwork.SendStop);
            NetCall(MenuNetwork.Flush);
        }
        Playfield->PauseStart = Now();
        OpenQuitQuestion();
    }
    if (key == GameEnv->Keys[kaNextWeapon]) {
        ChangeWeapon(*player);
    }
    if (key == vk::Pause) {
        if (Playfield->NetworkGame) {
            NetCall(MenuNetwork.SendPause, true);
            NetCall(MenuNetwork.Flush);
        }
        Playfield->PauseRequested = true;
        Playfield->PauseStart = Now();
        OpenPauseScreen();
    }
    if (nudgeKeys) {
        NudgePlayer(*player, key);
    }
    // M toggles mute only while no action is bound to M.
    if (key == vk::M &&
        std::find(GameEnv->Keys.begin(), GameEnv->Keys.end(), key) == GameEnv->Keys.end()) {
        SetMuted(!Muted());
    }
    if (key == GameEnv->Keys[kaShoot]) {
        Shoot(*player);
    }
}

void FormOnPadDown(int button) {
    TPlayer* player = Playfield ? Playfield->LocalPlayer : nullptr;
    if (player == nullptr) {
        return;
    }
    // Start and Back are mapped to Pause and Escape and sent through FormOnKeyDown, so the
    // play-test and network handling apply to them too.
    if (button == platform::kPadStart || button == platform::kPadBack) {
        int key = button == platform::kPadStart ? vk::Pause : vk::Escape;
        FormOnKeyDown(key);
        return;
    }
    if (button == GameEnv->PadButtons[kaNextWeapon]) {
        ChangeWeapon(*player);
    }
    if (button == GameEnv->PadButtons[kaShoot]) {
        Shoot(*player);
    }
}

void PreparePlay() {
    platform::KeepFreedMemoryForReuse();
    TGameEnv& env = *GameEnv;
    TPlayfield& field = *Playfield;
    // Each of the kActionCount actions gets both its key and its pad button from Engine.ini.
    for (int n = 0; n < kActionCount; ++n) {
        env.Keys[static_cast<size_t>(n)] = ReadKeyBinding(n);
        env.PadButtons[static_cast<size_t>(n)] = ReadPadBinding(n);
    }
    LoadFonts(env.Fonts);
    // Fonts are matched by exact name; a font that is not found leaves its pointer as it was.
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
    // This must follow LoadFonts, because InitHud looks for "LargeNum" among env.Fonts.
    InitHud();
    env.FrameDisplay = std::make_unique<TFrameDisplaySys>();
    StartFrameCount(*env.FrameDisplay);
    if (!env.Fonts.empty()) {
        env.FrameDisplay->Font = env.Fonts.front().get();
    }
    field.Teleporter = std::make_unique<TTeleporter>();
    field.Teleporter->Picture = LoadSurface(DataPath("bmp", "Teleport.bmp"));
    SetColorKeyFromPixel(field.Teleporter->Picture, 0, 0);
}

TStartOptions HeadlessWithoutScreens() {
    TStartOptions options;
    options.Headless = true;
    options.Screens = false;
    return options;
}

bool StartGame(const std::string& appDir, const TStartOptions& options) {
    // These flags are cleared first, so a run started after ShutdownGame does not begin in
    // shutdown or with an old fatal error.
    ResetAppLoop();
    ShuttingDown = false;
    ClearFatalError();
    AppDir = appDir;
    SetSettingsFolder(options.FilesFolder);
    GameEnv = std::make_unique<TGameEnv>();
    GameEnv->ScreenWidth = kScreenWidth;
    GameEnv->ScreenHeight = kScreenHeight;
    GameEnv->ColorDepth = 16;
    Playfield = std::make_unique<TPlayfield>();
    InstallNetwork();
    // Only the exact text "True" turns the nudge keys on.
    nudgeKeys = ReadEngineSetting("Debug", "NudgeKeys") == "True";
    const std::string logFolder =
        options.FilesFolder.empty()
            ? platform::WritableFolder(AppDir, platform::WritableKind::State)
            : options.FilesFolder;
    log = std::make_unique<TDebug>(logFolder + "Debug.log");
    Debug = log.get();
    WriteLog("Started Wobblewick");
    // The log is already open when the settings are checked, so this failure comes after the start
    // line in Debug.log.
    if (const std::string problem = EngineSettingsProblem(); !problem.empty()) {
        FatalError(problem);
        return false;
    }
    RemoveStaleSettingsFiles();
    std::error_code ec;
    // A headless run draws nothing from data/, so only a windowed start requires the folder.
    if (!options.Headless && !std::filesystem::is_directory(AppDir + "data", ec)) {
        FatalError("The game's content folder is missing: no data/ folder in " + AppDir);
        return false;
    }
    const int started =
        options.Headless
            ? InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight)
            : InitDirectDraw(GameEnv->ScreenWidth, GameEnv->ScreenHeight, GameEnv->ColorDepth);
    // Any nonzero result stops start-up; no FatalError is raised here.
    if (started != 0) {
        return false;
    }
    // Full screen stays on unless the setting is exactly "False".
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

    if (options.Sound) {
        InitSound();
        SetSoundWindow();
        SetVolumes(ReadVolume("MusicVolume"), ReadVolume("EffectsVolume"));
    }

    InputEvents->Handlers.OnMouseMove = [](const platform::ShiftState&, int, int) {
        GameEnv->LastMouseMove = Now();
        SetCursorVisible(InputEvents->Mouse->Cursor, false);
    };

    // Bindings, fonts and the heads-up display are ready before the key and pad handlers that use
    // them are installed.
    PreparePlay();

    InputEvents->Handlers.OnKeyDown = [](int& key, const platform::ShiftState&) {
        FormOnKeyDown(key);
    };
    InputEvents->Handlers.OnPadDown = FormOnPadDown;
    platform::OpenPads();
    SetIdleHandler(OnGameIdle);
    // A headless start ignores the play-test path.
    if (!options.Headless && !playTestLevel.empty()) {
        return StartPlayTest();
    }
    if (options.Screens) {
        CreateScreens(Terminate);
        CreateNetworkMenu();
        ShowStartScreens();
    }
    return true;
}

void SetPlayTestLevel(const std::string& path) {
    playTestLevel = path;
}

void ShutdownGame() {
    // Set first, before anything is torn down.
    ShuttingDown = true;
    UnhookWindowEvents(InputEvents);
    ClearLevel();
    SetIdleHandler(nullptr);
    FreeNetworkMenu();
    FreeScreens();
    RemoveNetwork();
    Playfield.reset();
    GameEnv.reset();
    platform::ShowDisplayWindow(false);
    UnloadDirectDraw();
    ReleaseDirectDraw();
    CloseSound();
    platform::ClosePads();
    WriteLog("WobbleWick Closed.");
    // Cleared before the log is freed, so Debug never points at a freed log.
    Debug = nullptr;
    log.reset();
    SetSettingsFolder("");
}
