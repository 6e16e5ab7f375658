#pragma once

// Levels (.lev files in data/lev/) and their loader.

#include "game/base/Collisions.h"
#include "game/state/GlobalVar.h"
#include "game/state/WobObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The loader's working record for one section. Name and Source are cleared at each header;
// the other fields keep the previous section's values when a section does not set them.
struct TObjProps {
    std::string Name;
    std::string Source;
    std::string Style;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    bool DownInf = false;
    std::int32_t Down = 0;
    std::int32_t ZOrder = 0;
    std::int32_t EltIndex = 0;
};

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
