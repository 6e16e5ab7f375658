/*
 * Supplies the game clock: real milliseconds from the monotonic steady clock, or, after
 * DriveClockManually, a stored value that only AdvanceClock moves until UseRealClock; it also
 * gives the local wall time as text.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
bool manual = false;
std::int64_t manualNow = 0;
} // namespace

std::int64_t ClockNowMs() {
    if (manual) {
        return manualNow;
    }
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void DriveClockManually(std::int64_t startMs) {
    manual = true;
    manualNow = startMs;
}

void AdvanceClock(std::int64_t ms) {
    // This moves the stored value even while the real clock is in use, but DriveClockManually sets
    // it afresh.
    manualNow += ms;
}

void UseRealClock() {
    manual = false;
}

bool ClockDrivenManually() {
    return manual;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The POSIX reentrant form fills local itself instead of returning a shared static.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

} // namespace platform
