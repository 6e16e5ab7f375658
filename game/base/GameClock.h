#pragma once

// The game's time: milliseconds of the game's monotonic clock (platform/Clock), which tests and
// tools drive by hand.

#include <cstdint>

// Game times are milliseconds of the game's monotonic clock; differences are exact.
using TDateTime = std::int64_t;
TDateTime Now();

// Whole milliseconds from a to b (b later).
inline std::int64_t MillisecondsBetween(TDateTime a, TDateTime b) {
    return b - a;
}
