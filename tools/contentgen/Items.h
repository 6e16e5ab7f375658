// Small drawings shared by pick-ups and the heads-up display.
#pragma once

#include "Canvas.h"

namespace wobble::contentgen {

// A gold coin seen with its width scaled by squeeze (1 faces the viewer).
void DrawCoin(Canvas& c, float cx, float cy, float r, float squeeze);
void DrawHeart(Canvas& c, float cx, float cy, float r);
void DrawBottle(Canvas& c, float cx, float cy, float s);

} // namespace wobble::contentgen
