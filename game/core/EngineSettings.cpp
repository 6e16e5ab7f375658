#include "game/core/EngineSettings.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "platform/Profile.h"
#include "platform/UserDirs.h"
#include "shared/ContentError.h"

#include <cstdio>

namespace {

std::string settingsFolder;

} // namespace

std::string EngineIniPath() {
    const std::string folder =
        settingsFolder.empty() ? platform::WritableFolder(AppDir, platform::WritableKind::Settings)
                               : settingsFolder;
    return folder + "Engine.ini";
}

void SetSettingsFolder(const std::string& folder) {
    settingsFolder = folder;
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
    return kActions[static_cast<size_t>(n)].DefaultKey;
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
