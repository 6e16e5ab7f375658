#pragma once

#include <string>

namespace platform {

// What a program writes for itself: settings (the key bindings and finished levels) or state
// (the trace of the last run).
enum class WritableKind { Settings, State };

// The folder where a program keeps a file of that kind, ending with '/'. It is the program's own
// folder when that folder can be written (a build folder, an install in the user's home);
// otherwise (an install under a system prefix) it is the user's folder named by the XDG base
// directories, created when missing: $XDG_CONFIG_HOME/wobblewick/ (default
// ~/.config/wobblewick/) for settings, $XDG_STATE_HOME/wobblewick/ (default
// ~/.local/state/wobblewick/) for state. Relative XDG values are ignored, as the XDG rules say.
std::string WritableFolder(const std::string& programDir, WritableKind kind);

// True when the current user may create files in folder.
bool FolderIsWritable(const std::string& folder);

} // namespace platform
