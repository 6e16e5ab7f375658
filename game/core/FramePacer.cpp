/*
 * Paces frames on a fixed microsecond grid and chooses the loop's frame rate from the screen's
 * rate and an optional setting.
 */
#include "game/core/FramePacer.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kHighestFrameRate = 1000;

} // namespace

TFramePacer::TFramePacer(int framesPerSecond)
    : period_(1000000 / std::clamp(framesPerSecond, 1, kHighestFrameRate)) {}

void TFramePacer::PassEnded(std::int64_t now) {
    if (now < next_) {
        return;
    }
    // Up to one period late, the grid holds: with period 16666 and deadline 100000, a pass at
    // 110000 sets 116666. A pass at 130000 starts a new grid at 146666.
    next_ = now - next_ < period_ ? next_ + period_ : now + period_;
}

std::int64_t TFramePacer::TimeToNextFrame(std::int64_t now) const {
    return std::max<std::int64_t>(0, next_ - now);
}

int ChooseFrameRate(int displayRate, const std::string& setting) {
    const int screen =
        displayRate > 0 ? std::min(displayRate, kHighestFrameRate) : kDefaultFrameRate;
    int wanted = 0;
    const char* end = setting.data() + setting.size();
    const auto [stop, error] = std::from_chars(setting.data(), end, wanted);
    if (error != std::errc() || stop != end || setting.empty()) {
        return screen;
    }
    // The screen's rate is the floor. At 144 Hz, "240" gives 240 and "30" gives 144.
    return std::clamp(wanted, screen, kHighestFrameRate);
}
