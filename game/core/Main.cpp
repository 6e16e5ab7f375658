#include "game/core/Main.h"

#include "game/content/Levls.h"
#include "game/core/Debugger.h"
#include "game/core/Divers.h"
#include "game/core/FrameCycle.h"
#include "game/core/FrameRate.h"
#include "game/core/GlobalVar.h"
#include "game/core/InputUnit.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Projectiles.h"
#include "game/simulation/ScreenInfo.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "shared/ContentError.h"
#include "shared/Mondes.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kDefaultKeys[8] = {39, 37, 38, 40, 17, 16, 32, 18};

TIdleHandler idleHandler;
bool terminated = false;
bool windowActive = true;
std::unique_ptr<TDebug> log;
std::unique_ptr<TWorld> firstWorld; // the world played until the menus choose one

// Until the menus exist, play starts in the first level of the first world of data/wrd/ (world
// files sorted by name), and an end element moves on to the world's next level.
void StartFirstLevel() {
    const std::vector<std::string> worlds = platform::ListFiles(AppDir + "data/wrd", ".wrd");
    if (worlds.empty()) {
        FatalError("No world (.wrd) found in " + AppDir + "data/wrd/");
        return;
    }
    try {
        firstWorld = std::make_unique<TWorld>(DataPath("wrd", worlds.front()), false);
    } catch (const ContentError& failure) {
        FatalError(std::string("Could not read world ") + failure.what());
        return;
    }
    GameEnv->CurrentWorld = firstWorld.get();
    GameEnv->LevelIndex = 0;
    if (firstWorld->Levels.empty()) {
        FatalError("No level in world " + DataPath("wrd", worlds.front()));
        return;
    }
    SetEndLevelHook(GoToNextLevel);
    std::string reason;
    if (StartLevel(firstWorld->Levels.front()->FileName, &reason)) {
        GameEnv->LocalPlayer = GameEnv->Player1.get();
    } else if (!FatalErrorRaised()) {
        FatalError("Could not load the first level: " + reason);
    }
}

} // namespace

std::string EngineIniPath() {
    return AppDir + "Engine.ini";
}

std::string ReadEngineSetting(const std::string& section, const std::string& key) {
    return platform::ReadProfileString(EngineIniPath(), section, key);
}

void WriteEngineSetting(const std::string& section, const std::string& key,
                        const std::string& value) {
    if (!platform::WriteProfileString(EngineIniPath(), section, key, value)) {
        const std::string message = "cannot update " + EngineIniPath() +
                                    " (it cannot be read or written); " + key + " is not saved";
        WriteLog("PANIC MODE : " + message);
        std::fprintf(stderr, "WobbleWick: %s\n", message.c_str());
    }
}

int DefaultKey(int n) {
    return kDefaultKeys[n];
}

int ReadKeyBinding(int n) {
    const std::string value = ReadEngineSetting("Controls", "Key" + std::to_string(n));
    if (value.empty()) {
        return DefaultKey(n);
    }
    try {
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
    if (key == 27) {
        // Escape: the quit question belongs to the menu screens; until they exist it ends the
        // game through the normal shutdown.
        PauseStart = Now();
        Terminate();
        return;
    }
    TPlayer* player = GameEnv ? GameEnv->LocalPlayer : nullptr;
    if (player == nullptr) {
        return;
    }
    if (key == GameEnv->Keys[7] && !player->Weapons.empty()) {
        ++player->WeaponIndex;
        if (player->WeaponIndex >= static_cast<int>(player->Weapons.size())) {
            player->WeaponIndex = 0;
        }
    }
    switch (key) {
    case 46:
        player->X -= 1;
        break;
    case 35:
        player->Y += 1;
        break;
    case 36:
        player->Y -= 1;
        break;
    case 34:
        player->X += 1;
        break;
    default:
        break;
    }
    if (key == GameEnv->Keys[6]) {
        FirePlayerWeapon(*player);
    }
}

bool StartGame(const std::string& appDir, bool headless) {
    terminated = false;
    ShuttingDown = false;
    ClearFatalError();
    AppDir = appDir;
    GameEnv = std::make_unique<TGameEnv>();
    GameEnv->ScreenWidth = 800;
    GameEnv->ScreenHeight = 600;
    GameEnv->ColorDepth = 16;
    GameEnv->ScrollX = 0;
    GameEnv->ScrollY = 0;
    for (int n = 0; n < 8; ++n) {
        GameEnv->Keys[static_cast<size_t>(n)] = ReadKeyBinding(n);
    }
    log = std::make_unique<TDebug>(AppDir + "Debug.log");
    Debug = log.get();
    WriteLog("Started Wobblewick");
    std::error_code ec;
    if (!headless && !std::filesystem::is_directory(AppDir + "data", ec)) {
        FatalError("The game's content folder is missing: no data/ folder in " + AppDir);
        return false;
    }
    const int started =
        headless ? InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight)
                 : InitDirectDraw(GameEnv->ScreenWidth, GameEnv->ScreenHeight, GameEnv->ColorDepth);
    if (started != 0) {
        return false;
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

    InputEvents->Handlers.OnMouseMove = [](const platform::ShiftState&, int, int) {
        GameEnv->LastMouseMove = Now();
        SetCursorVisible(InputEvents->Mouse->Cursor, false);
    };

    LoadFonts(GameEnv->Fonts);
    InitHud();

    GameEnv->FrameDisplay = std::make_unique<TFrameDisplaySys>();
    StartFrameCount(*GameEnv->FrameDisplay);
    if (!GameEnv->Fonts.empty()) {
        GameEnv->FrameDisplay->Font = GameEnv->Fonts.front().get();
    }

    GameEnv->Teleporter = std::make_unique<TTeleporter>();
    GameEnv->Teleporter->Picture = LoadSurface(DataPath("bmp", "Teleport.bmp"));
    SetColorKeyFromPixel(GameEnv->Teleporter->Picture, 0, 0);

    for (const auto& font : GameEnv->Fonts) {
        if (font->Name == "MainText") {
            GameEnv->MainTextFont = font.get();
        } else if (font->Name == "AdLibBTRed") {
            GameEnv->RedFont = font.get();
        } else if (font->Name == "AdLibBTBlue") {
            GameEnv->BlueFont = font.get();
        } else if (font->Name == "LargeFont") {
            GameEnv->LargeFont = font.get();
        }
    }

    InputEvents->Handlers.OnKeyDown = [](int& key, const platform::ShiftState&) {
        FormOnKeyDown(key);
    };
    SetIdleHandler(OnGameIdle);
    if (!headless) {
        StartFirstLevel();
    }
    return true;
}

void ShutdownGame() {
    ShuttingDown = true;
    UnhookWindowEvents(InputEvents);
    ClearLevel();
    GameEnv.reset();
    firstWorld.reset();
    SetIdleHandler(nullptr);
    platform::ShowDisplayWindow(false);
    UnloadDirectDraw();
    ReleaseDirectDraw();
    CloseSound();
    WriteLog("WobbleWick Closed.");
    Debug = nullptr;
    log.reset();
}

int RunMessageLoop() {
    while (!Terminated()) {
        platform::InputEvent event;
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
                if (InputEvents) {
                    DispatchInputEvent(*InputEvents, event);
                }
                break;
            }
        }
        if (Terminated()) {
            break;
        }
        bool done = true;
        if (idleHandler) {
            idleHandler(done);
        }
        if (done) {
            platform::WaitForEvents(100);
        }
    }
    return FatalErrorRaised() ? 1 : 0;
}
