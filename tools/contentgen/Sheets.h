// Sprite sheets: frames laid left to right, each preceded by a separator gap on its left and
// top, as the game's character and element readers cut them.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>

namespace wobble::contentgen {

inline constexpr int kFrameSep = 2;

// Draws frames 0 to count - 1 with draw(canvas, frame), keys them with the outline colour and
// saves the sheet (count x 1 frames) to path. The key colour fills the separators, so the
// sheet's pixel (0, 0) gives the transparent colour.
void SaveSheet(const std::string& path, int frameWidth, int frameHeight, int count,
               const std::function<void(Canvas&, int)>& draw, bool outlined = true);

// A single keyed picture.
void SaveKeyed(const std::string& path, int width, int height,
               const std::function<void(Canvas&)>& draw, bool outlined = true);

} // namespace wobble::contentgen
