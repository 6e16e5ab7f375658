// Projectile pictures, weapon previews and the heads-up display pictures in data/bmp/.
#include "Items.h"
#include "Art.h"
#include "Generators.h"
#include "Sheets.h"

#include <cmath>

namespace wobble::contentgen {

namespace {

// Single-precision π, used for the spark angles in Bomb and for the point angles in DrawCoin and
// DrawHeart.
constexpr float kPi = 3.14159265f;

// Draws in three layers, each over the last: a gradient disc of radius r around (cx, cy), then a
// thick light band from the left edge to the right edge tilted by ±0.2r, then a small highlight
// ellipse up and to the left, passed 0.8 as its last argument.
void Ball(Canvas& c, float cx, float cy, float r) {
    c.FillEllipse(cx, cy, r, r,
                  VerticalGradient(cy - r, Rgb{255, 120, 110}, cy + r, Rgb{190, 20, 40}));
    c.Line({cx - r * 0.9f, cy + r * 0.2f}, {cx + r * 0.9f, cy - r * 0.2f}, r * 0.35f,
           Rgb{255, 250, 240});
    c.FillEllipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.28f, r * 0.2f, Rgb{255, 255, 255}, 0.8f);
}

// The body is a gradient disc, with a cap rectangle and a fuse poking out at the upper right, so
// the caller must leave room on that side.
void Bomb(Canvas& c, float cx, float cy, float r, int spark) {
    c.FillEllipse(cx, cy, r, r,
                  VerticalGradient(cy - r, Rgb{110, 110, 140}, cy + r, Rgb{20, 20, 40}));
    // The cap spans from cy − 1.15r to cy − 0.75r, so it overlaps the top of the disc at cy − r
    // and looks attached.
    c.FillRect(cx + r * 0.2f, cy - r * 1.15f, r * 0.55f, r * 0.4f, Rgb{160, 150, 130});
    // The fuse width is r·0.15 + 0.6, so even small bombs get a visible line: r = 6.5 gives about
    // 1.6.
    c.Stroke({{cx + r * 0.5f, cy - r * 1.1f},
              {cx + r * 0.8f, cy - r * 1.45f},
              {cx + r * 1.05f, cy - r * 1.35f}},
             r * 0.15f + 0.6f, Rgb{200, 170, 110});
    // These equal the fuse's last point, so the sparks radiate from its tip.
    const float sx = cx + r * 1.05f;
    const float sy = cy - r * 1.35f;
    for (int k = 0; k < 6; ++k) {
        // Six rays 60° apart, at angle (k + spark)·π/3, each r/2 long.
        const float a = static_cast<float>(k + spark) * kPi / 3;
        c.Line({sx, sy}, {sx + std::cos(a) * r * 0.5f, sy + std::sin(a) * r * 0.5f},
               r * 0.12f + 0.5f, Rgb{255, 220, 60});
    }
    c.FillEllipse(cx - r * 0.35f, cy - r * 0.35f, r * 0.25f, r * 0.18f, Rgb{255, 255, 255}, 0.6f);
}

// All points are fractions of the box (x, y, w, h), so the same shape scales from the 24×8
// projectile to the 28×22 preview.
void Bolt(Canvas& c, float x, float y, float w, float h) {
    // A zig-zag of light pointing right.
    const std::vector<Pt> zig = {{x, y + h * 0.5f},
                                 {x + w * 0.35f, y},
                                 {x + w * 0.45f, y + h * 0.4f},
                                 {x + w * 0.75f, y + h * 0.05f},
                                 {x + w, y + h * 0.55f},
                                 {x + w * 0.6f, y + h},
                                 {x + w * 0.52f, y + h * 0.6f},
                                 {x + w * 0.2f, y + h * 0.95f}};
    // The gradient runs from y to y + h, tying it to the box rather than to the canvas.
    c.FillPolygon(zig, VerticalGradient(y, Rgb{255, 255, 200}, y + h, Rgb{80, 220, 255}));
}

// A five-point arrowhead whose tip is at (x + w, y + h/2), so it points towards +x like Bolt.
void Thorn(Canvas& c, float x, float y, float w, float h) {
    c.FillPolygon({{x, y + h * 0.2f},
                   {x + w * 0.6f, y},
                   {x + w, y + h * 0.5f},
                   {x + w * 0.6f, y + h},
                   {x, y + h * 0.8f}},
                  VerticalGradient(y, Rgb{170, 255, 120}, y + h, Rgb{40, 130, 40}));
}

// Sized for the 40×40 preview canvases: a rounded panel from 1 to 39, then a strip over its upper
// part passed 0.12 as its last argument.
void PreviewFrame(Canvas& c) {
    c.FillRoundRect(1, 1, 38, 38, 9, VerticalGradient(0, Rgb{90, 60, 170}, 40, Rgb{40, 20, 90}));
    c.FillRoundRect(3, 3, 34, 15, 7, Rgb{255, 255, 255}, 0.12f);
}

// Draws into a fresh w×h canvas and returns its Mirrored() copy, so the _g pictures reuse the
// drawing code of the _d ones.
Canvas Mirror(const std::function<void(Canvas&)>& draw, int w, int h) {
    Canvas c(w, h);
    draw(c);
    return c.Mirrored();
}

} // namespace

// Each SaveKeyed call gets the file path, the canvas size and a lambda that draws the picture.
void MakeMunitionPictures(const Folders& f) {
    const std::string dir = f.out + "/bmp/";
    // Radius 5.6 around (7, 7) leaves about 1.4 px of margin inside the 14×14 canvas.
    SaveKeyed(dir + "balle.bmp", 14, 14, [](Canvas& c) { Ball(c, 7, 7, 5.6f); });
    SaveKeyed(dir + "prev_balle.bmp", 40, 40, [](Canvas& c) {
        PreviewFrame(c);
        Ball(c, 14, 25, 7);
        Ball(c, 26, 15, 7);
    });
    // The centre (8, 10) sits low and to the left of the middle, which leaves room for the fuse:
    // its tip lands at about (14.8, 1.2).
    SaveKeyed(dir + "bombe.bmp", 18, 18, [](Canvas& c) { Bomb(c, 8, 10, 6.5f, 0); });
    SaveKeyed(dir + "prev_bombe.bmp", 40, 40, [](Canvas& c) {
        PreviewFrame(c);
        Bomb(c, 18, 23, 10, 1);
    });
    // Named lambda so that the right picture and the mirrored left picture come from the same
    // call; the box 1..25 × 1..9 leaves 1 px margin in 26×10.
    const auto boltRight = [](Canvas& c) { Bolt(c, 1, 1, 24, 8); };
    SaveKeyed(dir + "eclair_d.bmp", 26, 10, boltRight);
    // Captures boltRight by reference and draws the mirrored canvas at (0, 0) of the same 26×10
    // size.
    SaveKeyed(dir + "eclair_g.bmp", 26, 10,
              [&](Canvas& c) { c.Draw(Mirror(boltRight, 26, 10), 0, 0); });
    SaveKeyed(dir + "prev_eclair.bmp", 40, 40, [](Canvas& c) {
        PreviewFrame(c);
        Bolt(c, 6, 9, 28, 22);
    });
    // Same scheme as the bolt: a 16×6 box inside 18×8, mirrored for the left version.
    const auto thornRight = [](Canvas& c) { Thorn(c, 1, 1, 16, 6); };
    SaveKeyed(dir + "epine_d.bmp", 18, 8, thornRight);
    SaveKeyed(dir + "epine_g.bmp", 18, 8,
              [&](Canvas& c) { c.Draw(Mirror(thornRight, 18, 8), 0, 0); });
    SaveKeyed(dir + "boule_neige.bmp", 16, 16, [](Canvas& c) {
        c.FillEllipse(8, 8, 6.5f, 6.5f,
                      VerticalGradient(1, Rgb{255, 255, 255}, 15, Rgb{170, 200, 240}));
        c.FillEllipse(6, 6, 2, 2, Rgb{255, 255, 255});
    });
}

void MakeHudPictures(const Folders& f) {
    const std::string dir = f.out + "/bmp/";
    // Life gauge: the game shows its bottom rows, so the colour runs from red at the bottom to
    // green at the top. Keyed by pixel (0, 199).
    {
        // 24×200: a dark rounded frame, then an inset bar from y 4 to 196 coloured by the lambda.
        Canvas c(24, 200);
        c.FillRoundRect(1, 1, 22, 198, 10, Rgb{30, 16, 60});
        // The lambda ignores x and maps t = y/200 through two blends. Example: y = 50 gives t =
        // 0.25, halfway between the first two colours; y = 100 is exactly the middle colour.
        c.FillRoundRect(4, 4, 16, 192, 7, [](float, float y) {
            const float t = y / 200.0f;
            if (t < 0.5f) {
                return tools::Mix(Rgb{90, 230, 90}, Rgb{250, 220, 60}, t * 2);
            }
            return tools::Mix(Rgb{250, 220, 60}, Rgb{230, 50, 40}, (t - 0.5f) * 2);
        });
        c.FillRect(6, 6, 4, 188, Rgb{255, 255, 255}, 0.35f);
        // Tick marks at y = 20, 40, …, 180, nine in all, drawn on the right half of the bar.
        for (int y = 20; y < 196; y += 20) {
            c.FillRect(14, static_cast<float>(y), 6, 1.5f, Rgb{30, 16, 60}, 0.6f);
        }
        Bitmap b = c.ToKeyed(kKey);
        // Written after ToKeyed, so this pixel holds kKey exactly, whatever the drawing left
        // there.
        b.Set(0, 199, kKey);
        b.SaveBmp(dir + "lifelevel.bmp");
    }
    // Squeeze 1 draws the full coin face, with its star.
    SaveKeyed(dir + "LargeNuke.bmp", 30, 30, [](Canvas& c) { DrawCoin(c, 15, 15, 13, 1.0f); });
    SaveKeyed(dir + "lifeadd.bmp", 24, 25, [](Canvas& c) { DrawHeart(c, 12, 13, 10.5f); });
    SaveKeyed(dir + "extralife.bmp", 24, 25, [](Canvas& c) { DrawBottle(c, 12, 13, 0.8f); });
    // Teleport beam: a strip whose two ends the game shows, growing from the centre.
    {
        // 399×6 strip: a coloured rounded bar from y 1 to 5, then a thinner white core over it.
        Canvas c(399, 6);
        c.FillRoundRect(0.5f, 1, 398, 4, 2, Rgb{90, 220, 255});
        c.FillRoundRect(2, 2, 395, 2, 1, Rgb{255, 255, 255});
        Bitmap b = c.ToKeyed(kKey);
        // Pixel (0, 0) lies above the bar's top edge; setting it after ToKeyed makes it exactly
        // kKey.
        b.Set(0, 0, kKey);
        b.SaveBmp(dir + "Teleport.bmp");
    }
}

void DrawCoin(Canvas& c, float cx, float cy, float r, float squeeze) {
    const float rx = std::max(1.5f, r * squeeze);
    c.FillEllipse(cx, cy, rx, r,
                  VerticalGradient(cy - r, Rgb{255, 240, 140}, cy + r, Rgb{210, 130, 20}));
    // The inner face and star are drawn only when rx > 4. Example: r = 13 with squeeze 0.3 gives
    // rx 3.9, so only the outer ellipse is drawn.
    if (rx > 4) {
        c.FillEllipse(cx, cy, rx * 0.72f, r * 0.72f,
                      VerticalGradient(cy - r, Rgb{240, 170, 30}, cy + r, Rgb{255, 230, 110}));
        std::vector<Pt> star;
        // Ten points, 36° apart, starting at −π/2, alternating radius 0.55r and 0.24r to form a
        // five-pointed star; x is multiplied by squeeze so the star narrows with the coin.
        for (int j = 0; j < 10; ++j) {
            const float t = -kPi / 2 + static_cast<float>(j) * kPi / 5;
            const float rr = (j % 2 == 0 ? 0.55f : 0.24f) * r;
            star.push_back({cx + rr * std::cos(t) * squeeze, cy + rr * std::sin(t)});
        }
        c.FillPolygon(star, Rgb{255, 250, 200});
    }
}

void DrawHeart(Canvas& c, float cx, float cy, float r) {
    std::vector<Pt> heart;
    // Samples the well-known parametric heart x = 16 sin³t, y = 13 cos t − 5 cos 2t − 2 cos 3t −
    // cos 4t at 48 points.
    for (int i = 0; i < 48; ++i) {
        const float t = static_cast<float>(i) * 2 * kPi / 48;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Scaling by r/16 makes x span ±r; y is subtracted because canvas y grows downwards.
        // Example: t = 0 gives y = 5, plotted at (cx, cy − 5r/16).
        heart.push_back({cx + x * r / 16, cy - y * r / 16});
    }
    c.FillPolygon(heart, VerticalGradient(cy - r, Rgb{255, 120, 140}, cy + r, Rgb{200, 20, 50}));
    c.FillEllipse(cx - r * 0.4f, cy - r * 0.35f, r * 0.25f, r * 0.18f, Rgb{255, 255, 255}, 0.8f);
}

// Every offset and size is a multiple of s. With s = 0.8 at cy = 13, the body runs from y 9.8 to
// 23.4, inside the 25-row canvas.
void DrawBottle(Canvas& c, float cx, float cy, float s) {
    c.FillRoundRect(
        cx - 7 * s, cy - 4 * s, 14 * s, 17 * s, 4 * s,
        VerticalGradient(cy - 4 * s, Rgb{240, 250, 255}, cy + 13 * s, Rgb{190, 210, 230}));
    c.FillRoundRect(cx - 6 * s, cy + 2 * s, 12 * s, 10 * s, 3 * s, Rgb{255, 250, 235});
    c.FillRect(cx - 8 * s, cy - 7 * s, 16 * s, 4 * s, Rgb{80, 150, 240});
    c.FillEllipse(cx, cy - 10 * s, 4 * s, 5 * s, Rgb{255, 190, 120});
    c.FillRect(cx - 4 * s, cy + 5 * s, 8 * s, 1.2f * s, Rgb{120, 140, 180});
}

} // namespace wobble::contentgen
