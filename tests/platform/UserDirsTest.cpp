/*
 * Tests where the program keeps its settings and its state. WritableFolder returns the program's
 * folder when it can be written. Otherwise it returns a wobblewick folder under the XDG config or
 * state folder, or under ~/.config and ~/.local/state when those variables are unset, empty or
 * relative. Every folder returned exists afterwards, and FolderIsWritable follows the folder's
 * actual permissions.
 */
#include "platform/UserDirs.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FolderCase {
    const char* what;
    bool programDirWritable;
    // The XDG variables (unset for nullopt); a value beginning with '/' is taken below the
    // test's temporary folder, any other value as it stands.
    std::optional<std::string> configHome;
    std::optional<std::string> stateHome;
    // The folders expected when the program's folder is not writable, below the temporary one.
    std::string settings;
    std::string state;
};

// Makes failure messages name the case by its what field only.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.what;
}

class WritableFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(WritableFolderTest, ChoosesTheProgramFolderOrTheUserFolders) {
    const FolderCase& c = GetParam();
    TempDir dir;
    // Absolute values are moved under the temporary folder, so the test writes nowhere else.
    const auto under = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
        if (value && !value->empty() && value->front() == '/') {
            return dir.Path() + value->substr(1);
        }
        return value;
    };
    // HOME points into the temporary folder, so the default folders are created there.
    const ScopedEnv home("HOME", dir.Path() + "home");
    const ScopedEnv config("XDG_CONFIG_HOME", under(c.configHome));
    const ScopedEnv state("XDG_STATE_HOME", under(c.stateHome));
    // A folder that does not exist cannot be written, whoever runs the test.
    const std::string program = dir.Path() + (c.programDirWritable ? "" : "missing/");

    const std::string settingsFolder =
        platform::WritableFolder(program, platform::WritableKind::Settings);
    const std::string stateFolder =
        platform::WritableFolder(program, platform::WritableKind::State);
    EXPECT_EQ(settingsFolder, c.programDirWritable ? program : dir.Path() + c.settings);
    // When the program's folder is writable, both kinds share it.
    EXPECT_EQ(stateFolder, c.programDirWritable ? program : dir.Path() + c.state);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFolder));
    EXPECT_TRUE(std::filesystem::is_directory(stateFolder));
}

// The last argument names each instance after its what field.
INSTANTIATE_TEST_SUITE_P(
    Cases, WritableFolderTest,
    testing::Values(FolderCase{"writable", true, "/cfg", "/st", "", ""},
                    FolderCase{"xdg", false, "/cfg", "/st", "cfg/wobblewick/", "st/wobblewick/"},
                    FolderCase{"defaults", false, std::nullopt, std::nullopt,
                               "home/.config/wobblewick/", "home/.local/state/wobblewick/"},
                    FolderCase{"empty", false, "", "", "home/.config/wobblewick/",
                               "home/.local/state/wobblewick/"},
                    FolderCase{"relative", false, "cfg", "st", "home/.config/wobblewick/",
                               "home/.local/state/wobblewick/"}),
    [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.what); });

TEST(FolderIsWritable, FollowsThePermissions) {
    TempDir dir;
    EXPECT_TRUE(platform::FolderIsWritable(dir.Path()));
    // A folder that does not exist is never writable.
    EXPECT_FALSE(platform::FolderIsWritable(dir.Path() + "missing/"));
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes in any folder";
    }
    const std::string readOnly = dir.Path() + "ro/";
    std::filesystem::create_directory(readOnly);
    // Mode 0555 removes write permission for everyone.
    chmod(readOnly.c_str(), 0555);
    EXPECT_FALSE(platform::FolderIsWritable(readOnly));
    // Write permission comes back once the check is done.
    chmod(readOnly.c_str(), 0755);
}

} // namespace
