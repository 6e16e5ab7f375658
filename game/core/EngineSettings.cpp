/*
 * Keeps one cached copy of Engine.ini. The cache is read again whenever AppDir or the settings
 * folder changes. Reads go through the cache. A write saves an updated copy and replaces the cache
 * only when the save succeeds. A file that exists but cannot be read is recorded as Problem and is
 * never written over. Typed readers check key, pad and volume values against their ranges, falling
 * back to defaults, and leftover temporary files beside the ini can be removed.
 */
#include "game/core/EngineSettings.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/base/GameConstants.h"
#include "platform/Input.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/UserDirs.h"
#include "shared/content/ContentError.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// When empty, the platform's writable settings folder is used.
std::string settingsFolder;

// The one copy of Engine.ini, for the place it was read from.
struct TSettingsCache {
    bool Loaded = false;
    std::string AppDir;
    std::string Folder;
    std::string Path;
    platform::Profile Values;
    std::string Problem; // why the file that exists could not be read; empty when it was
};
TSettingsCache cache;

TSettingsCache& Settings() {
    // The cache is reused only while it was loaded for the same AppDir and folder; any change
    // reloads the file.
    if (cache.Loaded && cache.AppDir == AppDir && cache.Folder == settingsFolder) {
        return cache;
    }
    cache = TSettingsCache{};
    cache.Loaded = true;
    cache.AppDir = AppDir;
    cache.Folder = settingsFolder;
    cache.Path = EngineIniPath();
    std::string reason;
    // On failure, Problem holds a Windows-1252 message, and the values are whatever LoadProfile
    // left.
    if (!platform::LoadProfile(cache.Path, cache.Values, &reason)) {
        cache.Problem = platform::Utf8ToWindows1252("Le fichier " + cache.Path +
                                                    " ne peut pas être lu : " + reason + ".");
        WriteLog("PANIC MODE : " + cache.Problem);
    }
    return cache;
}

} // namespace

std::string EngineIniPath() {
    const std::string folder =
        settingsFolder.empty() ? platform::WritableFolder(AppDir, platform::WritableKind::Settings)
                               : settingsFolder;
    return folder + "Engine.ini";
}

void SetSettingsFolder(const std::string& folder) {
    settingsFolder = folder;
    // Resetting the cache forces a fresh read at the next access, even when the folder is
    // unchanged.
    cache = TSettingsCache{};
}

std::string ReadEngineSetting(const std::string& section, const std::string& key) {
    return Settings().Values.Get(section, key);
}

void WriteEngineSetting(const std::string& section, const std::string& key,
                        const std::string& value) {
    TSettingsCache& settings = Settings();
    // The change is made on a copy, so a failed save leaves the cache matching what is on disk.
    if (settings.Problem.empty()) {
        platform::Profile updated = settings.Values;
        updated.Set(section, key, value);
        if (platform::SaveProfile(settings.Path, updated)) {
            settings.Values = std::move(updated);
            return;
        }
    }
    // Reached when the file could not be read or the save failed; the value is then only logged
    // and reported on stderr.
    const std::string message = "cannot update " + settings.Path +
                                " (it cannot be read or written); " + key + " is not saved";
    WriteLog("PANIC MODE : " + message);
    std::fprintf(stderr, "WobbleWick: %s\n", message.c_str());
}

std::string EngineSettingsProblem() {
    return Settings().Problem;
}

void RemoveStaleSettingsFiles() {
    const std::filesystem::path ini(Settings().Path);
    const std::string prefix = ini.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ini.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must continue past the prefix with at least one character, all of them digits.
        // "Engine.ini.tmp42" is removed; "Engine.ini.tmp" and "Engine.ini.tmpx" are kept.
        const bool digits =
            name.size() > prefix.size() &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
        std::error_code ignored;
        // symlink_status does not follow links, so only plain files are removed. Removal errors
        // are ignored, and an iteration error ends the scan.
        if (name.compare(0, prefix.size(), prefix) == 0 && digits &&
            it->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

int DefaultKey(int n) {
    // n indexes kActions directly.
    return kActions[static_cast<size_t>(n)].DefaultKey;
}

namespace {

// The decimal value of section/key, or fallback when it is missing or not a whole number from
// least to most that usable accepts.
int ReadSettingNumber(const std::string& section, const std::string& key, int fallback, int least,
                      int most, bool (*usable)(int) = nullptr) {
    // A missing key falls back silently. A malformed or rejected value falls back with a note on
    // stderr.
    const std::string value = ReadEngineSetting(section, key);
    if (value.empty()) {
        return fallback;
    }
    try {
        const int number = ParseContentInt(value, EngineIniPath(), 0);
        if (number >= least && number <= most && (usable == nullptr || usable(number))) {
            return number;
        }
    } catch (const ContentError&) {
    }
    std::fprintf(stderr, "WobbleWick: Engine.ini %s=%s is out of place; using %d\n", key.c_str(),
                 value.c_str(), fallback);
    return fallback;
}

// A code that names a keyboard key, or the left (1), right (2) or middle (4) mouse button.
bool IsUsableKey(int vk) {
    // Any code other than the three mouse buttons must map to a scancode.
    return vk == 1 || vk == 2 || vk == 4 || platform::ScancodeFromVirtualKey(vk) != 0;
}

} // namespace

int DefaultPadButton(int n) {
    return kActions[static_cast<size_t>(n)].DefaultPad;
}

int ReadKeyBinding(int n) {
    // Codes are accepted only from 1 to 254. For example, "Key3=300" or "Key3=abc" gives
    // DefaultKey(3).
    return ReadSettingNumber("Controls", "Key" + std::to_string(n), DefaultKey(n), 1, 254,
                             IsUsableKey);
}

int ReadPadBinding(int n) {
    // kPadNone up to the last button index is accepted.
    return ReadSettingNumber("Pad", "Button" + std::to_string(n),
                             kActions[static_cast<size_t>(n)].DefaultPad, platform::kPadNone,
                             platform::kPadButtonCount - 1);
}

void WritePadBinding(int n, int button) {
    WriteEngineSetting("Pad", "Button" + std::to_string(n), std::to_string(button));
}

int ReadVolume(const std::string& key) {
    // 0 to 100 is accepted, and 100 is used when the key is absent. A stored "150" also gives 100,
    // through the fallback.
    return ReadSettingNumber("Sound", key, 100, 0, 100);
}
