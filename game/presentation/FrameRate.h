#pragma once

#include "game/base/GameClock.h"

#include <cstdint>
#include <string>

// The frame-rate counter, a debugging overlay: drawn only when Visible, which nothing sets.
class TWobFont;

class TFrameDisplaySys {
  public:
    TDateTime MeasureStart = 0;
    std::int32_t FrameCount = 0;
    std::string Text;
    bool Visible = false;
    TWobFont* Font = nullptr;
};

void StartFrameCount(TFrameDisplaySys& display);
void CountFrame(TFrameDisplaySys& display);
void DrawFrameRate(const TFrameDisplaySys& display);
