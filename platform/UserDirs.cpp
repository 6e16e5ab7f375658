#include "platform/UserDirs.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// $HOME, or the home folder of the user's account when HOME is unset; empty when neither is
// known.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* account = getpwuid(getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

// The XDG base folder named by variable, or home + fallback when the variable is unset, empty or
// relative.
std::string BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + fallback;
}

} // namespace

bool FolderIsWritable(const std::string& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string WritableFolder(const std::string& programDir, WritableKind kind) {
    if (FolderIsWritable(programDir)) {
        return programDir;
    }
    const std::string base = kind == WritableKind::Settings
                                 ? BaseFolder("XDG_CONFIG_HOME", "/.config")
                                 : BaseFolder("XDG_STATE_HOME", "/.local/state");
    if (base.empty()) {
        return programDir;
    }
    const std::string folder = base + "/wobblewick/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace platform
