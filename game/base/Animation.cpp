/*
 * Picks an animation's frame from elapsed time and finds where that frame lies in its picture.
 */
#include "game/base/Animation.h"

#include <cstdint>

int AdvanceAnimation(TDateTime& animStart, int fps, int framesCount, TDateTime now) {
    const std::int64_t ms = MillisecondsBetween(animStart, now);
    const auto frame = static_cast<int>((ms * fps / 1000) % framesCount);
    if (fps != 0) {
        // Example: 4 frames at 8 fps make a 500 ms cycle; at 1300 ms frame 10 % 4 = 2 shows, and
        // animStart moves to now - 300, which still shows frame 2.
        const auto cycle = static_cast<std::int64_t>(static_cast<double>(framesCount) / fps * 1000);
        if (cycle != 0) {
            animStart = now - ms % cycle;
        }
    }
    return frame;
}

TFrameOrigin FrameOrigin(int frame, int pictureWidth, int frameWidth, int frameHeight,
                         int separator) {
    const int step = frameWidth + separator;
    const int perRow = pictureWidth / step;
    return TFrameOrigin{separator + (frame % perRow) * step,
                        separator + (frame / perRow) * (frameHeight + separator)};
}
