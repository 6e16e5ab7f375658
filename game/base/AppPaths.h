#pragma once

// Where the game finds its content: the program's folder and the data/ folder beside it.

#include <string>

extern std::string AppDir; // the program's folder, ending with '/'

// Full path of a content file: AppDir + "data/" + kind + "/" + name.
std::string DataPath(const std::string& kind, const std::string& fileName);
