/*
 * Tests start-up and input: key and pad bindings read from and written to Engine.ini, the debug
 * log when writes fail or its path is not a regular file, fatal errors, where Engine.ini and
 * Debug.log go when the program folder cannot be written, and how key and pad presses become
 * actions. The tests share global state (AppDir, GameEnv, Playfield, the fatal-error flag) that
 * StartGame or HeadlessGame sets up. Tests that call StartGame call ShutdownGame again, and tests
 * that raise a fatal error clear it, so the next test starts clean.
 */
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/presentation/Sound.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "platform/Files.h"
#include "platform/Pad.h"
#include "support/HeadlessGame.h"
#include "support/ScopedEnv.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// With no Engine.ini, the eight key slots take their defaults; the tests below rely on slot 0
// being 39 and slot 3 being 40.
TEST(Startup, KeyDefaultsWithoutEngineIni) {
    HeadlessGame game;
    EXPECT_EQ(GameEnv->Keys, (std::array<std::int32_t, 8>{39, 37, 38, 40, 17, 16, 32, 18}));
}

TEST(Startup, KeyBindingsFromEngineIni) {
    // Each case writes a one-line [controls] section into a fresh folder and points AppDir at it.
    // The key name matches in any case ("key3"). An empty, non-numeric, zero, negative, too-large
    // or unassigned value (7) falls back to slot 3's default of 40, while an unset Key0 keeps 39.
    const std::pair<const char*, int> cases[] = {
        {"Key3=\r\n", 40},    {"Key3=65\r\n", 65}, {"key3=66\r\n", 66},
        {"Key3=abc\r\n", 40}, {"Key3=1\r\n", 1},   {"Key3=2147483647\r\n", 40},
        {"Key3=-1\r\n", 40},  {"Key3=0\r\n", 40},  {"Key3=256\r\n", 40},
        {"Key3=7\r\n", 40} /* no key has code 7 */};
    for (const auto& [line, expected] : cases) {
        TempDir dir;
        dir.Write("Engine.ini", std::string("[controls]\r\n") + line);
        AppDir = dir.Path();
        EXPECT_EQ(ReadKeyBinding(3), expected) << line;
        EXPECT_EQ(ReadKeyBinding(0), 39);
    }
}

// The controller's bindings live in a section of their own, beside the keys.
TEST(Startup, PadBindingsFromEngineIni) {
    // Only a [Pad] section counts, with its name in any case, and 0 is a valid button; 16, a
    // letter, or Button2 under [Controls] leaves the default south button.
    const std::pair<const char*, int> cases[] = {
        {"", platform::kPadSouth},
        {"[Pad]\r\nButton2=3\r\n", 3},
        {"[pad]\r\nbutton2=0\r\n", 0},
        {"[Pad]\r\nButton2=16\r\n", platform::kPadSouth},
        {"[Pad]\r\nButton2=A\r\n", platform::kPadSouth},
        {"[Controls]\r\nButton2=3\r\n", platform::kPadSouth}};
    for (const auto& [ini, expected] : cases) {
        TempDir dir;
        dir.Write("Engine.ini", ini);
        AppDir = dir.Path();
        EXPECT_EQ(ReadPadBinding(2), expected) << ini;
    }
    // Writing all eight pad and key slots into one empty folder and reading them back shows that
    // the two sections live side by side in one file, with neither write wiping the other.
    TempDir dir;
    AppDir = dir.Path();
    for (int n = 0; n < 8; ++n) {
        WritePadBinding(n, n + 5);
        WriteEngineSetting("Controls", "Key" + std::to_string(n), std::to_string(n + 65));
    }
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(ReadPadBinding(n), n + 5);
        EXPECT_EQ(ReadKeyBinding(n), n + 65);
    }
}

// The fatal error makes RunMessageLoop return 1 and logs the message behind the fatal prefix;
// ClearFatalError resets the shared flag for later tests.
TEST(Startup, AFatalErrorIsLoggedAndEndsTheLoopWithAFailure) {
    HeadlessGame game;
    FatalError("Erreur : fichier non valide");
    EXPECT_EQ(RunMessageLoop(), 1);
    EXPECT_NE(game.LogText().find("Erreur fatale : Erreur : fichier non valide"),
              std::string::npos);
    ClearFatalError();
}

// The disk fills once the log is open: its file descriptor is replaced by one of /dev/full.
TEST(Startup, ALogWriteThatFailsIsSaidOnceOnStandardError) {
    TempDir dir;
    const std::string path = dir.Path() + "Debug.log";
    // Standard error is captured over the log's whole life, including its destruction, so a
    // message written on close is seen too.
    testing::internal::CaptureStderr();
    {
        TDebug log(path);
        ASSERT_TRUE(log.IsOpen());
        // Finds the log's descriptor by comparing each /proc/self/fd link with the path, then uses
        // dup2 to put /dev/full on that number. Later writes then fail with "No space left on
        // device" while the log still counts as open.
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (std::filesystem::read_symlink(entry.path(), ec) == path) {
                const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
                ASSERT_GE(full, 0);
                ::dup2(full, std::stoi(entry.path().filename().string()));
                ::close(full);
                break;
            }
        }
        // Both writes fail; the check that find equals rfind, together with the NE check, means
        // the error line appears exactly once.
        log.WriteLog("one");
        log.WriteLog("two");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "impossible d'écrire " + path + " (No space left on device)";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line));
}

// The log opens only a regular file: it never writes through a link into someone else's file
// and never waits on a pipe that has no reader.
TEST(Startup, TheLogRefusesWhatIsNotARegularFile) {
    TempDir dir;
    // The known text lets the end of the test show that no link was followed into this file.
    const std::string target = dir.Write("mine.txt", "a file of the user's");
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"link", [&](const std::string& p) { std::filesystem::create_symlink(target, p); }},
        {"dangling link",
         [&](const std::string& p) { std::filesystem::create_symlink(dir.Path() + "none", p); }},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    // Each case puts something other than a regular file at the log's path. The log must refuse to
    // open, a write must still be harmless, and standard error must say it runs without a log; a
    // pipe with no reader would block an open for writing.
    for (const auto& c : cases) {
        const std::string path = dir.Path() + c.name + ".log";
        c.make(path);
        testing::internal::CaptureStderr();
        {
            TDebug log(path);
            EXPECT_FALSE(log.IsOpen()) << c.name;
            log.WriteLog("Started Wobblewick");
        }
        EXPECT_NE(testing::internal::GetCapturedStderr().find("sans journal"), std::string::npos)
            << c.name;
    }
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(target, text));
    EXPECT_EQ(text, "a file of the user's");
    // The dangling link's target must never have been created through the link.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "none"));
}

// An Engine.ini that cannot be read stops start-up with a message in French, and it is left
// as it was; a start-up that goes on removes what interrupted writes left.
TEST(Startup, AnUnreadableEngineIniStopsStartUp) {
    TempDir dir;
    const std::string ini = dir.Path() + "Engine.ini";
    std::ofstream{ini};
    // Resizing an empty file to 100 GiB makes Engine.ini too large to read, which the fatal
    // message below reports.
    std::filesystem::resize_file(ini, std::uintmax_t{100} << 30);
    // A leftover like one from an interrupted write; the failed start must keep it and a later
    // successful start must remove it.
    dir.Write("Engine.ini.tmp1234", "[Controls]\r\n");
    EXPECT_FALSE(StartGame(dir.Path(), HeadlessWithoutScreens()));
    EXPECT_TRUE(FatalErrorRaised());
    ShutdownGame();
    ClearFatalError();
    std::string log;
    ASSERT_TRUE(platform::ReadWholeFile(dir.Path() + "Debug.log", log));
    EXPECT_NE(log.find("Erreur fatale : Le fichier " + ini +
                       " ne peut pas \xEAtre lu : fichier trop volumineux"),
              std::string::npos)
        << log;
    // The failed start neither truncated nor rewrote Engine.ini.
    EXPECT_EQ(std::filesystem::file_size(ini), std::uintmax_t{100} << 30);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "Engine.ini.tmp1234"));

    // With Engine.ini gone, start-up goes on and clears away the temporary file.
    std::filesystem::remove(ini);
    ASSERT_TRUE(StartGame(dir.Path(), HeadlessWithoutScreens()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "Engine.ini.tmp1234"));
    ShutdownGame();
}

// A restart in the same folder truncates the log: the start line appears once and the previous
// close line is gone.
TEST(Startup, SecondStartEmptiesTheLog) {
    HeadlessGame game;
    ShutdownGame();
    ASSERT_TRUE(StartGame(game.AppDir(), HeadlessWithoutScreens()));
    const std::string log = game.LogText();
    EXPECT_EQ(log.find("Started Wobblewick"), log.rfind("Started Wobblewick"));
    EXPECT_EQ(log.find("WobbleWick Closed."), std::string::npos);
}

TEST(Startup, ShutdownWritesClosedLast) {
    std::string log;
    {
        HeadlessGame game;
        ShutdownGame();
        // The log is read right after shutdown, before the restart, so the close line must be its
        // last bytes.
        log = game.LogText();
        ASSERT_TRUE(StartGame(game.AppDir(), HeadlessWithoutScreens()));
    }
    EXPECT_EQ(log.rfind("WobbleWick Closed.\r\n"),
              log.size() - std::string("WobbleWick Closed.\r\n").size());
    EXPECT_NE(log.find("Started Wobblewick"), std::string::npos);
    EXPECT_LT(log.find("Started Wobblewick"), log.find("DirectDraw Initialized"));
}

// A program folder that cannot be written (an install under a system prefix) sends Engine.ini
// and Debug.log to the user's folders.
TEST(Startup, WritesLogAndIniInUserFoldersWhenProgramFolderIsReadOnly) {
    // The program folder "missing/" does not exist, so both files must go under the XDG folders
    // set here, inside the temporary folder.
    TempDir dir;
    const ScopedEnv config("XDG_CONFIG_HOME", dir.Path() + "config");
    const ScopedEnv state("XDG_STATE_HOME", dir.Path() + "state");
    ASSERT_TRUE(StartGame(dir.Path() + "missing/", HeadlessWithoutScreens()));
    WriteEngineSetting("Controls", "Key0", "65");
    EXPECT_EQ(ReadKeyBinding(0), 65);
    ShutdownGame();
    std::string ini;
    std::string log;
    ASSERT_TRUE(platform::ReadWholeFile(dir.Path() + "config/wobblewick/Engine.ini", ini));
    ASSERT_TRUE(platform::ReadWholeFile(dir.Path() + "state/wobblewick/Debug.log", log));
    EXPECT_NE(ini.find("Key0=65"), std::string::npos);
    EXPECT_NE(log.find("Started Wobblewick"), std::string::npos);
}

TEST(Startup, StartsWhenLogAndIniCannotBeWritten) {
    TempDir dir;
    const std::string file = dir.Write("file", "");
    // Both XDG paths lie under a regular file, so no folder can be made there. Start-up must still
    // succeed, the setting is lost, and Key0 reads its default 39.
    const ScopedEnv config("XDG_CONFIG_HOME", file + "/config");
    const ScopedEnv state("XDG_STATE_HOME", file + "/state");
    ASSERT_TRUE(StartGame(dir.Path() + "missing/", HeadlessWithoutScreens()));
    WriteEngineSetting("Controls", "Key0", "65");
    EXPECT_EQ(ReadKeyBinding(0), 39);
    ShutdownGame();
}

TEST(FormOnKeyDown, ChangeWeaponCycles) {
    HeadlessGame game;
    Playfield->Player1 = std::make_unique<TPlayer>();
    Playfield->LocalPlayer = Playfield->Player1.get();
    TPlayer& p = *Playfield->Player1;
    // Slot 7's key cycles weapons: with none, the index stays at -1; with three and index 2, it
    // wraps to 0.
    int key = GameEnv->Keys[7];
    FormOnKeyDown(key);
    EXPECT_EQ(p.WeaponIndex, -1);
    p.Weapons.resize(3);
    p.WeaponIndex = 2;
    FormOnKeyDown(key);
    EXPECT_EQ(p.WeaponIndex, 0);
    EXPECT_FALSE(Terminated());
    int escape = 27; // the quit question, which the menu tests open; the game goes on
    FormOnKeyDown(escape);
    // Escape pauses by stamping PauseStart with the current time.
    EXPECT_EQ(Playfield->PauseStart, Now());
    EXPECT_FALSE(Terminated());
}

TEST(FormOnPadDown, ButtonsActAsTheirKeys) {
    HeadlessGame game;
    Playfield->Player1 = std::make_unique<TPlayer>();
    Playfield->LocalPlayer = Playfield->Player1.get();
    TPlayer& p = *Playfield->Player1;
    p.Weapons.resize(2);
    p.WeaponIndex = 0;
    // The right shoulder changes weapon by default. North does nothing until it is bound to slot
    // 7, after which it wraps index 1 back to 0 with two weapons. Start requests a pause.
    FormOnPadDown(platform::kPadRightShoulder);
    EXPECT_EQ(p.WeaponIndex, 1);
    FormOnPadDown(platform::kPadNorth);
    EXPECT_EQ(p.WeaponIndex, 1);
    GameEnv->PadButtons[7] = platform::kPadNorth;
    FormOnPadDown(platform::kPadNorth);
    EXPECT_EQ(p.WeaponIndex, 0);
    EXPECT_FALSE(Playfield->PauseRequested);
    FormOnPadDown(platform::kPadStart);
    EXPECT_TRUE(Playfield->PauseRequested);
    EXPECT_EQ(Playfield->PauseStart, Now());
    EXPECT_FALSE(Terminated());
}

TEST(FormOnKeyDown, MMutesUnlessItIsAnActionsKey) {
    HeadlessGame game;
    Playfield->Player1 = std::make_unique<TPlayer>();
    Playfield->LocalPlayer = Playfield->Player1.get();
    // Each M press toggles mute, but once M is bound to action slot 6 the press goes to that
    // action and mute stays off.
    int m = 77;
    FormOnKeyDown(m);
    EXPECT_TRUE(Muted());
    FormOnKeyDown(m);
    EXPECT_FALSE(Muted());
    GameEnv->Keys[6] = 77;
    FormOnKeyDown(m);
    EXPECT_FALSE(Muted());
}

// The nudge keys belong to level designers: they move the player only when Engine.ini turns
// them on.
TEST(FormOnKeyDown, NudgeKeysActOnlyWhenEngineIniTurnsThemOn) {
    // Only NudgeKeys=True lets the two presses move the player, from (0, 0) to (1, 1); an absent
    // or False setting leaves it where it was.
    const std::pair<const char*, float> cases[] = {{"", 0.0f},
                                                   {"[Debug]\r\nNudgeKeys=False\r\n", 0.0f},
                                                   {"[Debug]\r\nNudgeKeys=True\r\n", 1.0f}};
    for (const auto& [ini, moved] : cases) {
        TempDir dir;
        dir.Write("Engine.ini", ini);
        ASSERT_TRUE(StartGame(dir.Path(), HeadlessWithoutScreens()));
        Playfield->Player1 = std::make_unique<TPlayer>();
        Playfield->LocalPlayer = Playfield->Player1.get();
        for (int key : {34, 35}) {
            FormOnKeyDown(key);
        }
        EXPECT_EQ(Playfield->Player1->X, moved) << ini;
        EXPECT_EQ(Playfield->Player1->Y, moved) << ini;
        ShutdownGame();
    }
}

} // namespace
