#pragma once

// The picture of the level view: the background, the placed objects layer by layer from the
// back (4) to the front (0), the outline of bounds inverted over what lies below, characters
// with the first frame of their first picture, and the downward repetitions. Hidden layers are
// left out.

#include <QImage>
#include <QStringList>

namespace stagesmith {

class TDevEnv;

// The view's part of the level (GraphicEnv's scroll and view size, in level pixels) drawn at
// zoom, so that the picture has the size the view shows it at. problems receives one French
// line per object or picture that could not be drawn (a value that is not a number, a picture
// that cannot be read); the rest is drawn.
QImage PaintLevel(const TDevEnv& env, QStringList& problems, double zoom = 1.0);

} // namespace stagesmith
