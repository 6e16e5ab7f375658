/*
 * Turns frame counts into an fps text: every 30th call measures the time since the last measure
 * and restarts it.
 */
#include "game/presentation/FrameRate.h"

#include "game/presentation/WobFonts.h"

void StartFrameCount(TFrameDisplaySys& display) {
    display.MeasureStart = Now();
}

void CountFrame(TFrameDisplaySys& display) {
    ++display.FrameCount;
    if (display.FrameCount != 30) {
        return;
    }
    const std::int64_t ms = MillisecondsBetween(display.MeasureStart, Now());
    if (ms > 0) {
        // 30 frames in 500 ms gives 60 fps; a zero interval keeps the old text.
        display.Text = std::to_string(30000 / ms) + " fps";
    }
    display.MeasureStart = Now();
    display.FrameCount = 0;
}

void DrawFrameRate(const TFrameDisplaySys& display) {
    if (display.Visible && display.Font != nullptr) {
        WriteText(display.Font, 0, 0, 0, display.Text);
    }
}
