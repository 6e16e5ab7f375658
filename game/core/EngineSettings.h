#pragma once

#include <string>

// Engine.ini beside the program, or in the user's settings folder when the program's folder
// cannot be written, or in the folder SetSettingsFolder names.
std::string EngineIniPath();
// Keeps Engine.ini in folder (ending with '/') instead, for a run that must leave the program's
// own settings alone; an empty folder goes back to the usual place.
void SetSettingsFolder(const std::string& folder);

// Engine.ini is read once, on first use, and kept; writes go through that copy to the file.
// Changing its place (SetSettingsFolder, another AppDir) reads the new file on next use.
std::string ReadEngineSetting(const std::string& section, const std::string& key);
void WriteEngineSetting(const std::string& section, const std::string& key,
                        const std::string& value);
// Why Engine.ini cannot be used, in the players' language: empty when it was read or does not
// exist. An Engine.ini that exists but cannot be read reads as empty and is never written.
std::string EngineSettingsProblem();
// Removes the temporary files that a write stopped midway left beside Engine.ini.
void RemoveStaleSettingsFiles();

// Entry n of the key bindings: the decimal value stored under "Controls"/"Key<n>", or the
// default of action n when the value is missing, empty, not a decimal integer or names no key
// or mouse button.
int ReadKeyBinding(int n);
int DefaultKey(int n);

// Entry n of the controller bindings, kept apart from the keys: the button stored under
// "Pad"/"Button<n>", or the default of action n when the value is missing or not a button.
int ReadPadBinding(int n);
void WritePadBinding(int n, int button);
int DefaultPadButton(int n);

// A volume of the "Sound" section ("MusicVolume" or "EffectsVolume"), 0 to 100; 100 when it
// is missing or out of range.
int ReadVolume(const std::string& key);
