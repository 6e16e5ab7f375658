#pragma once

// The two facts every animated picture shares, sprites and elements alike: which frame the
// animation's clock shows, and where that frame lies in the picture.

#include "game/base/GameClock.h"

// The frame that an animation of framesCount frames at fps frames per second shows at now,
// when it started at animStart (framesCount at least 1). animStart moves forward by whole
// cycles so that the numbers stay small; a zero fps shows frame 0.
int AdvanceAnimation(TDateTime& animStart, int fps, int framesCount, TDateTime now);

struct TFrameOrigin {
    int X = 0;
    int Y = 0;
};

// The top-left corner of frame number frame in a picture of frames laid out in rows, each frame
// after a separator of that many pixels, as many frames a row as whole steps of frameWidth +
// separator fit in pictureWidth (the caller makes sure one does).
TFrameOrigin FrameOrigin(int frame, int pictureWidth, int frameWidth, int frameHeight,
                         int separator);
