/*
 * Adds up only positive step lengths, in seconds, as a double, and reports the total rounded to
 * whole milliseconds.
 */
#include "game/core/LevelTime.h"

#include <cmath>

namespace {

double playedSeconds = 0;

} // namespace

void ResetLevelTime() {
    playedSeconds = 0;
}

void AddLevelTime(float seconds) {
    if (seconds > 0) {
        playedSeconds += seconds;
    }
}

std::int64_t LevelTimeMs() {
    return std::llround(playedSeconds * 1000.0);
}
