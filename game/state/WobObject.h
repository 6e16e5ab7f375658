#pragma once

#include "game/base/Collisions.h"
#include "game/base/GameClock.h"

#include <cstdint>
#include <string>
#include <vector>

// One placed element object.
class TWobObject {
  public:
    friend bool operator==(const TWobObject&, const TWobObject&) = default;

    std::int32_t IndexInLayer = 0;
    std::string Name;
    std::string Source; // the element file name
    std::int32_t EltIndex = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t CurrentFrame = 0;
    TDateTime AnimStart = 0;
    bool DownInf = false;
    std::int32_t Down = 0;
    bool Active = true;
    std::vector<TPoint> Teleports; // teleport targets, level pixels
};
