#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The game's clock in milliseconds. It runs on a monotonic source, so changing the system
// clock never shifts a game timer; tests and the inspect tool drive it by hand instead.
std::int64_t ClockNowMs();

// From now on the clock only moves when AdvanceClock is called; it starts at startMs.
void DriveClockManually(std::int64_t startMs);
void AdvanceClock(std::int64_t ms);
void UseRealClock();
// True while the clock moves only by AdvanceClock.
bool ClockDrivenManually();

// Local wall time as "dd/mm/yyyy hh:mm:ss", for log lines only.
std::string LocalTimeText();

} // namespace platform
