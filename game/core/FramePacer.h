#pragma once

#include <cstdint>
#include <string>

// The pace of the message loop: frames are due on a grid of one period, so that they follow
// the screen's rate without relying on the driver's vertical retrace. Times are microseconds
// of any steady clock.
class TFramePacer {
  public:
    explicit TFramePacer(int framesPerSecond);

    // A pass of the loop ended at now. A pass that ran when its frame was due moves the
    // deadline on by one period (from now when the loop fell a whole period behind); a pass
    // that ran early, for an event, leaves it where it was.
    void PassEnded(std::int64_t now);

    // Microseconds from now until the next frame is due; 0 when it is due.
    std::int64_t TimeToNextFrame(std::int64_t now) const;

    std::int64_t Period() const { return period_; }

  private:
    std::int64_t period_;
    std::int64_t next_ = 0;
};

// The frame rate of the loop: the screen's refresh rate (60 when unknown), or the rate setting
// when it names a higher one (at most 1000); a setting that is no whole number is ignored.
int ChooseFrameRate(int displayRate, const std::string& setting);
