// Shared drawings of the demo content: the menu backdrop, panels and banners, and the baby
// hero in the poses that the menus, the intro and the game use.
#pragma once

#include "Canvas.h"

namespace wobble::contentgen {

inline constexpr Rgb kKey{255, 0, 255};
inline constexpr Rgb kInk{24, 16, 40}; // outline colour of sprites

// The 800 x 600 menu backdrop ("Back.bmp"): rows from 290 down are the same across the whole
// width, so pictures moving there can carry the backdrop in their own corners.
const Bitmap& MenuBackdrop();
// A canvas holding the backdrop under a picture placed at (x, y).
Canvas BackdropUnder(int x, int y, int w, int h);

enum class PanelState { Normal, Hover, Down };

// A glossy rounded button with a centred caption.
void DrawButton(Canvas& c, float x, float y, float w, float h, const std::string& caption,
                PanelState state, Rgb base, int textSize);
// A framed title plaque with a caption; subtitle may be empty.
void DrawBanner(Canvas& c, float x, float y, float w, float h, const std::string& caption,
                const std::string& subtitle, int textSize);

struct BabyPose {
    int facing = 0;     // -1 left, 0 front, 1 right
    float legPhase = 0; // walking cycle, radians
    float armLift = 0;  // 0 arms down, 1 arms up
    float lean = 0;     // body lean in the facing direction, units
    bool eyesClosed = false;
    bool sitting = false;  // cross-legged (meditation)
    bool jumping = false;  // legs tucked
    bool hurt = false;     // dazed face
    float squash = 1.0f;   // vertical scale of the whole body (death)
    bool pointing = false; // front arm stretched in the facing direction
};

// Draws the baby with its feet centred at (x, feetY); scale 1 is about 100 pixels tall.
void DrawBaby(Canvas& c, float x, float feetY, float scale, const BabyPose& pose);

} // namespace wobble::contentgen
