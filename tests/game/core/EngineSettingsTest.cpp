#include "game/core/EngineSettings.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Engine.ini is read on first use and kept: a change made to the file behind the game's back
// is not seen, and every write goes through the kept copy, so no value read earlier is lost.
TEST(EngineSettings, ReadOnceAndWrittenThroughTheCopy) {
    TempDir dir;
    const std::string ini = dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n");
    SetSettingsFolder(dir.Path());
    EXPECT_EQ(ReadEngineSetting("Controls", "Key0"), "65");
    dir.Write("Engine.ini", "[Controls]\r\nKey0=66\r\n");
    EXPECT_EQ(ReadEngineSetting("Controls", "Key0"), "65");
    WriteEngineSetting("Finished Levels", "{A}", "True");
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(ini, text));
    EXPECT_EQ(text, "[Controls]\r\nKey0=65\r\n\r\n[Finished Levels]\r\n{A}=True\r\n");
    SetSettingsFolder(dir.Path());
    EXPECT_EQ(EngineSettingsProblem(), "");
    SetSettingsFolder("");
}

// An Engine.ini too large to be a settings file is not read, said in French, and never
// written over.
TEST(EngineSettings, AnOversizedFileIsNeitherReadNorWritten) {
    TempDir dir;
    const std::string ini =
        dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n" + std::string(2 << 20, ';'));
    SetSettingsFolder(dir.Path());
    EXPECT_EQ(ReadEngineSetting("Controls", "Key0"), "");
    EXPECT_NE(EngineSettingsProblem().find("ne peut pas \xEAtre lu : fichier trop volumineux"),
              std::string::npos)
        << EngineSettingsProblem();
    WriteEngineSetting("Controls", "Key1", "66");
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(ini, text, nullptr, 4 << 20));
    EXPECT_EQ(text.size(), std::string("[Controls]\r\nKey0=65\r\n").size() + (2 << 20));
    SetSettingsFolder("");
}

// A write stopped midway leaves Engine.ini.tmp followed by digits; only those go.
TEST(EngineSettings, StaleTemporaryFilesAreRemoved) {
    TempDir dir;
    for (const char* name : {"Engine.ini.tmp123", "Engine.ini.tmp4", "Engine.ini.tmp",
                             "Engine.ini.tmpx", "Other.ini.tmp5", "Engine.ini"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir.Path() + "Engine.ini.tmp6");
    SetSettingsFolder(dir.Path());
    RemoveStaleSettingsFiles();
    for (const auto& [name, kept] :
         std::initializer_list<std::pair<const char*, bool>>{{"Engine.ini.tmp123", false},
                                                             {"Engine.ini.tmp4", false},
                                                             {"Engine.ini.tmp", true},
                                                             {"Engine.ini.tmpx", true},
                                                             {"Other.ini.tmp5", true},
                                                             {"Engine.ini.tmp6", true},
                                                             {"Engine.ini", true}}) {
        EXPECT_EQ(std::filesystem::exists(dir.Path() + name), kept) << name;
    }
    SetSettingsFolder("");
}

} // namespace
