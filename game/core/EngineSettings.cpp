#include "game/core/EngineSettings.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "platform/Profile.h"
#include "platform/UserDirs.h"
#include "shared/content/ContentError.h"

#include <cstdint>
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

namespace {

// The decimal value of section/key, or fallback when it is missing or not a whole number from
// least to most.
int ReadSettingNumber(const std::string& section, const std::string& key, int fallback, int least,
                      int most) {
    const std::string value = ReadEngineSetting(section, key);
    if (value.empty()) {
        return fallback;
    }
    try {
        const int number = ParseContentInt(value, EngineIniPath(), 0);
        if (number >= least && number <= most) {
            return number;
        }
    } catch (const ContentError&) {
    }
    std::fprintf(stderr, "WobbleWick: Engine.ini %s=%s is out of place; using %d\n", key.c_str(),
                 value.c_str(), fallback);
    return fallback;
}

} // namespace

int DefaultPadButton(int n) {
    return kActions[static_cast<size_t>(n)].DefaultPad;
}

int ReadKeyBinding(int n) {
    return ReadSettingNumber("Controls", "Key" + std::to_string(n), DefaultKey(n), INT32_MIN,
                             INT32_MAX);
}

int ReadPadBinding(int n) {
    return ReadSettingNumber("Pad", "Button" + std::to_string(n),
                             kActions[static_cast<size_t>(n)].DefaultPad, platform::kPadNone,
                             platform::kPadButtonCount - 1);
}

void WritePadBinding(int n, int button) {
    WriteEngineSetting("Pad", "Button" + std::to_string(n), std::to_string(button));
}

int ReadVolume(const std::string& key) {
    return ReadSettingNumber("Sound", key, 100, 0, 100);
}
