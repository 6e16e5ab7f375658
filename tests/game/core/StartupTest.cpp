/*
 * Tests startup and shutdown: key bindings read from Engine.ini and their defaults, a fatal error
 * ending the message loop, the log and failed writes to it, starting in a folder that cannot be
 * written, and the main key handler.
 */
#include "game/core/Debugger.h"
#include "game/core/Divers.h"
#include "game/core/GlobalVar.h"
#include "game/core/Main.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

TEST(Startup, KeyDefaultsWithoutEngineIni) {
    HeadlessGame game;
    EXPECT_EQ(GameEnv->Keys, (std::array<std::int32_t, 8>{39, 37, 38, 40, 17, 16, 32, 18}));
}

TEST(Startup, KeyBindingsFromEngineIni) {
    const std::pair<const char*, int> cases[] = {
        {"Key3=\r\n", 40}, {"Key3=65\r\n", 65}, {"key3=66\r\n", 66}, {"Key3=abc\r\n", 40}};
    // Section and key names match in any case. An empty or non-numeric value falls back to the
    // default 40, and Key0, which the file lacks, stays 39.
    for (const auto& [line, expected] : cases) {
        TempDir dir;
        dir.Write("Engine.ini", std::string("[controls]\r\n") + line);
        AppDir = dir.Path();
        EXPECT_EQ(ReadKeyBinding(3), expected) << line;
        EXPECT_EQ(ReadKeyBinding(0), 39);
    }
}

TEST(Startup, AFatalErrorIsLoggedAndEndsTheLoopWithAFailure) {
    HeadlessGame game;
    FatalError("Erreur : fichier non valide");
    // A pending fatal error makes the loop return 1. ClearFatalError resets it so later tests
    // start without it.
    EXPECT_EQ(RunMessageLoop(), 1);
    EXPECT_NE(game.LogText().find("Erreur fatale : Erreur : fichier non valide"),
              std::string::npos);
    ClearFatalError();
}

TEST(Startup, ALogWriteThatFailsIsSaidOnceOnStandardError) {
    testing::internal::CaptureStderr();
    {
        // Every write to /dev/full fails for lack of space, and the message must appear once
        // although both writes fail.
        TDebug full("/dev/full");
        full.WriteLog("one");
        full.WriteLog("two");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "cannot write /dev/full (No space left on device)";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line));
}

TEST(Startup, SecondStartEmptiesTheLog) {
    HeadlessGame game;
    ShutdownGame();
    ASSERT_TRUE(StartGame(game.AppDir(), true));
    const std::string log = game.LogText();
    // A single start line shows that the second start emptied the log, the first run's closing
    // line with it.
    EXPECT_EQ(log.find("Started Wobblewick"), log.rfind("Started Wobblewick"));
    EXPECT_EQ(log.find("WobbleWick Closed."), std::string::npos);
}

TEST(Startup, ShutdownWritesClosedLast) {
    std::string log;
    {
        HeadlessGame game;
        ShutdownGame();
        log = game.LogText();
        // The log is copied first, and the game is started again so HeadlessGame is destroyed with
        // a running game.
        ASSERT_TRUE(StartGame(game.AppDir(), true));
    }
    EXPECT_EQ(log.rfind("WobbleWick Closed.\r\n"),
              log.size() - std::string("WobbleWick Closed.\r\n").size());
    EXPECT_NE(log.find("Started Wobblewick"), std::string::npos);
    EXPECT_LT(log.find("Started Wobblewick"), log.find("DirectDraw Initialized"));
}

TEST(Startup, StartsWhenLogAndIniCannotBeWritten) {
    TempDir dir;
    ASSERT_TRUE(StartGame(dir.Path() + "missing/", true));
    WriteEngineSetting("Controls", "Key0", "65");
    // The folder does not exist, so nothing is written and the binding keeps its default of 39.
    EXPECT_EQ(ReadKeyBinding(0), 39);
    ShutdownGame();
}

TEST(FormOnKeyDown, ChangeWeaponCycles) {
    HeadlessGame game;
    GameEnv->Player1 = std::make_unique<TPlayer>();
    GameEnv->LocalPlayer = GameEnv->Player1.get();
    TPlayer& p = *GameEnv->Player1;
    // With no weapons, Keys[7] leaves the index at -1; with three weapons it wraps from 2 to 0.
    int key = GameEnv->Keys[7];
    FormOnKeyDown(key);
    EXPECT_EQ(p.WeaponIndex, -1);
    p.Weapons.resize(3);
    p.WeaponIndex = 2;
    FormOnKeyDown(key);
    EXPECT_EQ(p.WeaponIndex, 0);
    int nudge = 34;
    // Key 34 moves the player to X 1, and only Escape (27) ends the game.
    FormOnKeyDown(nudge);
    EXPECT_EQ(p.X, 1.0f);
    EXPECT_FALSE(Terminated());
    int escape = 27;
    FormOnKeyDown(escape);
    EXPECT_TRUE(Terminated());
}

} // namespace
