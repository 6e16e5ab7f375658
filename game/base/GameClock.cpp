/*
 * Reads the game's time, in milliseconds, from the platform clock.
 */
#include "game/base/GameClock.h"

#include "platform/Clock.h"

TDateTime Now() {
    return platform::ClockNowMs();
}
