#pragma once

// Levels (.lev files in data/lev/) and their loader.

#include "game/base/Collisions.h"
#include "game/state/GlobalVar.h"
#include "game/state/WobObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Appends a new object to layer 1 to 4 (any other number: layer 1) and returns it.
TWobObject* NewObject(int layer);

// Reads data/lev/fileName into the game environment, which the caller has cleared. Returns
// false after the fatal error box when a section header is malformed. Throws ContentError (this
// reader's or that of an element, bound or character file) on any other failure, leaving a
// partial level for the caller to clear.
bool LoadLevel(const std::string& fileName);

// ClearLevel then LoadLevel. On failure the reason is logged (and given in *error when asked, as
// Windows-1252 text), the environment is cleared again and false is returned.
bool StartLevel(const std::string& fileName, std::string* error = nullptr);
