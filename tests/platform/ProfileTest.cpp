#include "platform/Profile.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(Profile, ReadsCaseInsensitivelyWithEmptyDefault) {
    TempDir dir;
    const std::string ini =
        dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n\r\n[Finished Levels]\r\nabc=True\r\n");
    EXPECT_EQ(platform::ReadProfileString(ini, "controls", "KEY0"), "65");
    EXPECT_EQ(platform::ReadProfileString(ini, "Finished Levels", "abc"), "True");
    EXPECT_EQ(platform::ReadProfileString(ini, "Controls", "abc"), "");
    EXPECT_EQ(platform::ReadProfileString(ini, "Missing", "Key0"), "");
    EXPECT_EQ(platform::ReadProfileString(dir.Path() + "none.ini", "Controls", "Key0"), "");
}

TEST(Profile, CutsValuesAt255) {
    TempDir dir;
    const std::string ini = dir.Write("a.ini", "[S]\nK=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(platform::ReadProfileString(ini, "S", "K").size(), 255u);
}

TEST(Profile, WriteCreatesFileAndSectionAndReplacesValues) {
    TempDir dir;
    const std::string ini = dir.Path() + "Engine.ini";
    ASSERT_TRUE(platform::WriteProfileString(ini, "Controls", "Key0", "65"));
    ASSERT_TRUE(platform::WriteProfileString(ini, "Finished Levels", "{A}", "True"));
    ASSERT_TRUE(platform::WriteProfileString(ini, "controls", "KEY0", "66"));
    ASSERT_TRUE(platform::WriteProfileString(ini, "Controls", "Key1", "67"));
    EXPECT_EQ(platform::ReadProfileString(ini, "Controls", "Key0"), "66");
    EXPECT_EQ(platform::ReadProfileString(ini, "Controls", "Key1"), "67");
    EXPECT_EQ(platform::ReadProfileString(ini, "Finished Levels", "{A}"), "True");
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(ini, text));
    EXPECT_EQ(text, "[Controls]\r\nKey0=66\r\nKey1=67\r\n\r\n[Finished Levels]\r\n{A}=True\r\n");
}

TEST(Files, CaseInsensitiveFallbackAndSortedListing) {
    TempDir dir;
    dir.Write("data/mnu/OK.bmp", "x");
    dir.Write("data/mnu/b.BMP", "x");
    dir.Write("data/mnu/a.txt", "x");
    EXPECT_EQ(platform::ResolveContentPath(dir.Path() + "data/mnu/Ok.bmp"),
              dir.Path() + "data/mnu/OK.bmp");
    EXPECT_EQ(platform::ResolveContentPath(dir.Path() + "data/mnu/none.bmp"),
              dir.Path() + "data/mnu/none.bmp");
    EXPECT_EQ(platform::ListFiles(dir.Path() + "data/mnu", ".bmp"),
              (std::vector<std::string>{"OK.bmp", "b.BMP"}));
}

TEST(Profile, AFileThatCannotBeReadIsNeverReplaced) {
    TempDir dir;
    const std::string ini = dir.Path() + "Engine.ini";
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    EXPECT_FALSE(platform::WriteProfileString(ini, "Controls", "Key1", "66"));
    EXPECT_EQ(std::filesystem::status(ini).type(), std::filesystem::file_type::fifo);
}

TEST(Profile, AWriteKeepsTheFilesPermissions) {
    TempDir dir;
    const std::string ini = dir.Write("Engine.ini", "[Controls]\r\nKey0=65\r\n");
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
    ASSERT_TRUE(platform::WriteProfileString(ini, "Controls", "Key1", "66"));
    EXPECT_EQ(std::filesystem::status(ini).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(platform::ReadProfileString(ini, "Controls", "Key0"), "65");
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.Write("keep.txt", "old");
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path() + "missing/keep.txt", "new"));
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    EXPECT_EQ(text, "old");
}

} // namespace
