// Element pictures (ground, platforms, scenery, pick-ups and specials) and level backgrounds.
#include "Art.h"
#include "Generators.h"
#include "Items.h"
#include "Sheets.h"

#include <cmath>

namespace wobble::contentgen {

namespace {

constexpr float kPi = 3.14159265f;

// Speckles that wrap around the tile's edges so that copies join without seams.
void Speckle(Canvas& c, std::uint32_t seed, int count, Rgb colour, float rMin, float rMax,
             float top) {
    // Each speckle is stamped nine times, shifted by one tile width and by the height of the band
    // below top, so a speckle hanging over an edge reappears on the opposite edge. Example: on a
    // 50-wide tile, a speckle at x 48 with radius 3 is also drawn at x −2, and fills the left edge
    // where the right edge cuts it off. Only the band from top downward is speckled; every caller
    // here passes 0, so the band is the whole tile.
    Random rnd(seed);
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    for (int i = 0; i < count; ++i) {
        const float x = rnd.Unit() * w;
        const float y = top + rnd.Unit() * (h - top);
        const float r = rMin + rnd.Unit() * (rMax - rMin);
        // Each speckle gets its own opacity, 0.35 plus half of a random unit, so overlapping
        // speckles vary in depth; the vertical radius is 0.8 of the horizontal one.
        const float a = 0.35f + rnd.Unit() * 0.5f;
        for (const float dx : {-w, 0.0f, w}) {
            for (const float dy : {-(h - top), 0.0f, h - top}) {
                c.FillEllipse(x + dx, y + dy, r, r * 0.8f, colour, a);
            }
        }
    }
}

// The second, lighter set takes seed + 1, so it draws from a different seed than the darker set.
void Dirt(Canvas& c, std::uint32_t seed) {
    c.FillRect(0, 0, 50, 50, Rgb{150, 96, 56});
    Speckle(c, seed, 14, Rgb{120, 72, 40}, 1.5f, 4.5f, 0);
    Speckle(c, seed + 1, 6, Rgb{190, 140, 90}, 1.0f, 2.5f, 0);
}

void GrassTop(Canvas& c) {
    // The body is the same Dirt(c, 3) call that terre.bmp and the grassy slopes use, with a grass
    // cap painted over it.
    Dirt(c, 3);
    // The outline starts at the two top corners, then the loop adds the lower edge from x 50 back
    // to x 0, so the polygon runs round once without crossing itself. The edge sits near y 13 with
    // a sine ripple of ±3, and even-numbered points drop 2 px more, which gives a jagged fringe;
    // at x 0 the edge is at 13 + 0 + 2 = 15.
    std::vector<Pt> grass = {{0, 0}, {50, 0}};
    for (int i = 10; i >= 0; --i) {
        const float x = static_cast<float>(i) * 5;
        grass.push_back({x, 13 + 3 * std::sin(x * 0.7f) + (i % 2 == 0 ? 2.0f : 0.0f)});
    }
    c.FillPolygon(grass, VerticalGradient(0, Rgb{130, 220, 90}, 16, Rgb{60, 150, 50}));
    c.FillRect(0, 0, 50, 3, Rgb{190, 250, 140});
    // Ten dark strokes, one every 5 px from x 2.5, each slanting 1.5 px right from y 5 to 9,
    // suggest blades inside the cap.
    for (int i = 0; i < 10; ++i) {
        const float x = 2.5f + static_cast<float>(i) * 5;
        c.Line({x, 5}, {x + 1.5f, 9}, 1, Rgb{40, 120, 40}, 0.6f);
    }
}

// With top true (roche.bmp), a teal moss band with hanging drops covers the upper 8 px; with false
// (roche_fond.bmp), the same rock body is left bare.
void Rock(Canvas& c, bool top) {
    c.FillRect(0, 0, 50, 50, Rgb{92, 96, 126});
    Speckle(c, 11, 10, Rgb{70, 72, 100}, 3, 7, 0);
    Speckle(c, 12, 8, Rgb{130, 134, 170}, 1.5f, 3, 0);
    c.Line({6, 30}, {20, 26}, 1.2f, Rgb{50, 52, 76}, 0.7f);
    c.Line({30, 44}, {44, 40}, 1.2f, Rgb{50, 52, 76}, 0.7f);
    if (top) {
        c.FillRect(0, 0, 50, 8, VerticalGradient(0, Rgb{120, 200, 180}, 8, Rgb{60, 140, 130}));
        for (int i = 0; i < 6; ++i) {
            // The drops sit at x 4, 12.5, 21 … 46.5, centred on the band's lower edge at y 8, and
            // their vertical radius cycles 3, 4, 5 so the hanging edge is uneven.
            const float x = 4 + static_cast<float>(i) * 8.5f;
            c.FillEllipse(x, 8, 3, 3 + static_cast<float>(i % 3), Rgb{60, 140, 130});
        }
    }
}

void Bricks(Canvas& c) {
    c.FillRect(0, 0, 50, 50, Rgb{70, 50, 60});
    // There are four rows of 12.5 px. Odd rows start half a brick to the left (−12.5), so their
    // joints fall midway along the bricks above and below. Each brick is 23 × 10.5 inside its 25 ×
    // 12.5 cell, and the dark base fill shows between bricks as mortar.
    for (int row = 0; row < 4; ++row) {
        const float y = static_cast<float>(row) * 12.5f;
        const float shift = row % 2 == 0 ? 0.0f : -12.5f;
        for (int k = 0; k < 3; ++k) {
            const float x = shift + static_cast<float>(k) * 25;
            // The gradient uses the row's own y, so every brick shades light to dark in the same
            // way whatever its row.
            c.FillRect(x + 1, y + 1, 23, 10.5f,
                       VerticalGradient(y, Rgb{180, 92, 80}, y + 12, Rgb{130, 58, 56}));
            c.FillRect(x + 2, y + 1.5f, 20, 2, Rgb{230, 150, 130}, 0.5f);
        }
    }
}

void Plank(Canvas& c, float w, float h, Rgb wood) {
    c.FillRoundRect(0, 0, w, h, 5, VerticalGradient(0, Shade(wood, 1.3f), h, Shade(wood, 0.65f)));
    // A seam is drawn every 25 px from x 24 while x stays below w − 10, with a nail 5 px to either
    // side at mid-height. For the 100 × 20 platform this gives seams at 24, 49 and 74.
    for (float x = 24; x < w - 10; x += 25) {
        c.Line({x, 2}, {x, h - 2}, 1.2f, Shade(wood, 0.5f));
        c.FillEllipse(x - 5, h / 2, 1.3f, 1.3f, Shade(wood, 0.4f));
        c.FillEllipse(x + 5, h / 2, 1.3f, 1.3f, Shade(wood, 0.4f));
    }
    // A faint white strip 2 px below the top, inset 3 px on each side, gives the board a sheen.
    c.FillRect(3, 2, w - 6, 2, Rgb{255, 255, 255}, 0.25f);
}

// Packed snow over blue ice, and the ice alone below it.
void Ice(Canvas& c) {
    // The ice is a light blue fill with darker and paler speckles and two pale diagonal cracks;
    // SnowTop and the snowy slopes use it as their body.
    c.FillRect(0, 0, 50, 50, Rgb{120, 170, 220});
    Speckle(c, 21, 8, Rgb{90, 140, 200}, 2, 6, 0);
    Speckle(c, 22, 6, Rgb{200, 230, 255}, 1, 2.5f, 0);
    c.Line({8, 12}, {22, 30}, 1.2f, Rgb{230, 245, 255}, 0.6f);
    c.Line({32, 36}, {44, 46}, 1.2f, Rgb{230, 245, 255}, 0.6f);
}

void SnowTop(Canvas& c) {
    Ice(c);
    // The outline follows the same scheme as GrassTop, top corners first and then the lower edge
    // from x 50 back to 0. The ripple is gentler (x × 0.5), and every third point (x 0, 15, 30,
    // 45) sinks 3 px more to form drifts; at x 0 the edge is at 14 + 0 + 3 = 17.
    std::vector<Pt> snow = {{0, 0}, {50, 0}};
    for (int i = 10; i >= 0; --i) {
        const float x = static_cast<float>(i) * 5;
        snow.push_back({x, 14 + 3 * std::sin(x * 0.5f) + (i % 3 == 0 ? 3.0f : 0.0f)});
    }
    c.FillPolygon(snow, VerticalGradient(0, Rgb{255, 255, 255}, 18, Rgb{200, 220, 245}));
    c.FillRect(0, 0, 50, 2, Rgb{255, 255, 255});
}

// A slope w x 50: the surface runs from one bottom corner to the opposite top corner, grass over
// dirt or snow over ice.
void Slope(Canvas& c, bool rising, bool snowy = false, int w = 100) {
    // Both blend loops below visit every pixel of a w × 50 area, and every caller here passes a
    // canvas of exactly that size.
    const auto fw = static_cast<float>(w);
    Canvas full(w, 50);
    // The ground is built in its own w × 50 canvas from w / 50 whole tiles (two for w 100, one for
    // w 50). It uses the same Ice or seed-3 Dirt drawing as the flat tiles, so slopes match them.
    for (int tx = 0; tx < w / 50; ++tx) {
        Canvas ground(50, 50);
        if (snowy) {
            Ice(ground);
        } else {
            Dirt(ground, 3);
        }
        full.Draw(ground, tx * 50, 0);
    }
    // The clip canvas holds only the ground triangle, and its per-pixel alpha serves as a mask.
    // When rising, the triangle is (0,50), (w,0), (w,50), the lower right half; when falling, it
    // is the mirror image.
    Canvas clip(w, 50);
    const std::vector<Pt> tri = rising ? std::vector<Pt>{{0, 50}, {fw, 0}, {fw, 50}}
                                       : std::vector<Pt>{{0, 0}, {fw, 50}, {0, 50}};
    clip.FillPolygon(tri, Rgb{255, 255, 255});
    // The ground reaches c only through the mask, so every pixel above the surface line keeps
    // whatever c already held.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < w; ++x) {
            c.Blend(x, y, full.Get(x, y), clip.Alpha(x, y));
        }
    }
    // a and b are the ends of the surface line, and the band is the strip between that line and a
    // copy 12 px lower. Example: rising with w 100 gives (0,50), (100,0), (100,12), (0,62); the
    // loops never visit the part below y 50.
    const Pt a = rising ? Pt{0, 50} : Pt{0, 0};
    const Pt b = rising ? Pt{fw, 0} : Pt{fw, 50};
    const std::vector<Pt> band = {a, b, {b.x, b.y + 12}, {a.x, a.y + 12}};
    Canvas top(w, 50);
    top.FillPolygon(band, snowy ? VerticalGradient(0, Rgb{255, 255, 255}, 50, Rgb{200, 220, 245})
                                : VerticalGradient(0, Rgb{110, 210, 80}, 50, Rgb{60, 150, 50}));
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < w; ++x) {
            // Taking the smaller of the band's alpha and the mask's alpha keeps the grass or snow
            // from spreading past the ground's own edge.
            c.Blend(x, y, top.Get(x, y), std::min(top.Alpha(x, y), clip.Alpha(x, y)));
        }
    }
    // A 2.5 px bright rim is drawn exactly along the surface line.
    c.Line(a, b, 2.5f, snowy ? Rgb{255, 255, 255} : Rgb{190, 250, 140});
}

// A snowy fir: three tiers of needles with snow on each.
void Fir(Canvas& c) {
    // The trunk is drawn first so the tiers cover its top. Tiers start at y 10, 45 and 80 and are
    // each 60 tall, so they overlap by 25 px. Their half widths grow 22, 33, 44, and the widest
    // tier spans x 2 to 90 inside the 92 px picture. Each tier's white kite-shaped cap reaches 24
    // px down and 0.45 of the half width sideways, with its middle point at 20 px.
    c.FillRect(40, 120, 12, 30, Rgb{100, 66, 40});
    for (int tier = 0; tier < 3; ++tier) {
        const float top = 10 + static_cast<float>(tier) * 35;
        const float half = 22 + static_cast<float>(tier) * 11;
        c.FillPolygon({{46, top}, {46 + half, top + 60}, {46 - half, top + 60}},
                      VerticalGradient(top, Rgb{40, 130, 90}, top + 60, Rgb{20, 80, 60}));
        c.FillPolygon({{46, top},
                       {46 + half * 0.45f, top + 24},
                       {46, top + 20},
                       {46 - half * 0.45f, top + 24}},
                      Rgb{245, 250, 255});
    }
}

void Tree(Canvas& c) {
    // The trunk narrows from 18 px at y 170 to 8 px at y 90; two thick lines form the branches.
    c.FillPolygon({{52, 170}, {56, 90}, {64, 90}, {70, 170}},
                  VerticalGradient(90, Rgb{140, 90, 50}, 170, Rgb{90, 56, 30}));
    c.Line({60, 120}, {40, 100}, 5, Rgb{120, 76, 40});
    c.Line({62, 110}, {82, 92}, 5, Rgb{120, 76, 40});
    // Each row holds centre x, centre y and radius. The gradient spans each blob's own top to
    // bottom, so every blob is lit the same way whatever its height.
    const float blobs[][3] = {{60, 50, 42}, {32, 72, 28}, {88, 70, 30},
                              {45, 35, 26}, {78, 36, 28}, {60, 86, 26}};
    for (const auto& b : blobs) {
        c.FillEllipse(
            b[0], b[1], b[2], b[2] * 0.9f,
            VerticalGradient(b[1] - b[2], Rgb{120, 210, 90}, b[1] + b[2], Rgb{40, 120, 50}));
    }
    // The eight red fruit come from a fixed seed and are drawn after the foliage, so they sit on
    // top of it.
    Random rnd(31);
    for (int i = 0; i < 8; ++i) {
        c.FillEllipse(25 + rnd.Unit() * 70, 25 + rnd.Unit() * 60, 3, 3, Rgb{230, 60, 60});
    }
}

void Bush(Canvas& c) {
    // Three blobs are laid out as in Tree but flatter (0.85). The bar from y 36 to 44 fills the
    // gaps beneath them to give a flat base, and the two coloured dots are blossoms.
    const float blobs[][3] = {{20, 30, 16}, {40, 22, 20}, {60, 30, 16}};
    for (const auto& b : blobs) {
        c.FillEllipse(
            b[0], b[1], b[2], b[2] * 0.85f,
            VerticalGradient(b[1] - b[2], Rgb{110, 200, 90}, b[1] + b[2], Rgb{40, 110, 50}));
    }
    c.FillRect(6, 36, 68, 8, Rgb{40, 110, 50});
    c.FillEllipse(30, 20, 2.5f, 2.5f, Rgb{255, 240, 120});
    c.FillEllipse(52, 26, 2.5f, 2.5f, Rgb{255, 160, 200});
}

void Flowers(Canvas& c) {
    const Rgb petals[3] = {{255, 120, 160}, {255, 230, 90}, {170, 140, 255}};
    for (int i = 0; i < 3; ++i) {
        // Stems stand at x 7, 20 and 33, and the heads alternate between y 8 and 13 so neighbours
        // are not level.
        const float x = 7 + static_cast<float>(i) * 13;
        const float top = 8 + static_cast<float>(i % 2) * 5;
        c.Line({x, 28}, {x, top}, 2, Rgb{50, 140, 50});
        for (int k = 0; k < 5; ++k) {
            // Five petals sit 72° apart on a circle of radius 3.5 around the head, and the pale
            // centre is drawn over them.
            const float a = static_cast<float>(k) * 2 * kPi / 5;
            c.FillEllipse(x + std::cos(a) * 3.5f, top + std::sin(a) * 3.5f, 3, 3, petals[i]);
        }
        c.FillEllipse(x, top, 2, 2, Rgb{255, 250, 220});
    }
}

void Cloud(Canvas& c) {
    // The blobs follow Tree's row layout, are 0.8 as tall as they are wide, and shade white at the
    // top to grey-blue underneath.
    const float blobs[][3] = {{40, 38, 24}, {70, 28, 30}, {105, 36, 24}, {75, 44, 26}};
    for (const auto& b : blobs) {
        c.FillEllipse(
            b[0], b[1], b[2], b[2] * 0.8f,
            VerticalGradient(b[1] - b[2], Rgb{255, 255, 255}, b[1] + b[2], Rgb{200, 215, 240}));
    }
}

void Boulder(Canvas& c) {
    c.FillEllipse(30, 24, 28, 16, VerticalGradient(8, Rgb{170, 170, 190}, 40, Rgb{80, 80, 100}));
    c.FillEllipse(22, 17, 8, 4, Rgb{255, 255, 255}, 0.3f);
}

void Crystal(Canvas& c) {
    // Each row holds centre x, base y, half width and height. The outline runs from the base to
    // shoulders at 0.6 of the half width and 0.8 of the height, up to the tip and back down. The
    // gradient spans tip to base, so every spike is pale at the top.
    const float spikes[][4] = {{20, 50, 8, 44}, {10, 50, 6, 28}, {31, 50, 6, 32}};
    for (const auto& s : spikes) {
        c.FillPolygon({{s[0] - s[2], s[1]},
                       {s[0] - s[2] * 0.6f, s[1] - s[3] * 0.8f},
                       {s[0], s[1] - s[3]},
                       {s[0] + s[2] * 0.6f, s[1] - s[3] * 0.8f},
                       {s[0] + s[2], s[1]}},
                      VerticalGradient(s[1] - s[3], Rgb{220, 250, 255}, s[1], Rgb{60, 160, 230}));
    }
}

void Torch(Canvas& c, int frame) {
    c.FillRect(8, 22, 4, 22, Rgb{110, 70, 40});
    c.FillRect(5, 18, 10, 6, Rgb{90, 90, 100});
    // flick swings within ±2. The outer flame's vertical radius grows by flick while its centre
    // rises by half of it, so the top moves 1.5 × flick and the bottom only 0.5 × flick. Example:
    // for frame 1, sin 1.9 ≈ 0.95, so flick ≈ 1.9, the radius ≈ 10.9 and the centre sits at y ≈
    // 10.05.
    const float flick = std::sin(static_cast<float>(frame) * 1.9f) * 2;
    c.FillEllipse(10, 11 - flick / 2, 6, 9 + flick, Rgb{255, 140, 30});
    c.FillEllipse(10, 13, 3.5f, 5 + flick / 2, Rgb{255, 240, 140});
}

void Pillar(Canvas& c) {
    // The colour depends only on x. t is 0 on the centre line at x 20 and 1 at both edges, x 4 and
    // 36, so the column is pale in the middle and darker at the sides.
    c.FillRect(4, 0, 32, 50, [](float x, float) {
        const float t = std::abs(x - 20) / 16;
        return tools::Mix(Rgb{230, 220, 200}, Rgb{140, 130, 120}, t);
    });
    // Three fluting lines run the full 50 px height, from the top edge to the bottom edge.
    for (const float x : {12.0f, 20.0f, 28.0f}) {
        c.Line({x, 0}, {x, 50}, 1.2f, Rgb{150, 140, 130}, 0.8f);
    }
}

// A tuft of small brown woodland mushrooms in the grass: scenery, in the ground's own muted
// colours so that nobody takes it for something to pick up.
void Mushroom(Canvas& c) {
    // Cap holds each mushroom's centre x, the y of its cap centre and its cap radius.
    struct Cap {
        float x, top, radius;
    };
    const Cap caps[] = {{11, 24, 7}, {24, 16, 9}, {33, 27, 5}};
    for (const Cap& cap : caps) {
        // The stem reaches one third of the radius to either side of x and runs from the cap
        // centre down to y 40; the cap drawn next covers its top. Example: x 24, top 16, radius 9
        // gives a stem 6 px wide, from x 21 to 27 and 24 px tall.
        c.FillRoundRect(cap.x - cap.radius / 3, cap.top, cap.radius * 2 / 3, 40 - cap.top, 2,
                        Rgb{215, 200, 170});
        c.FillEllipse(cap.x, cap.top, cap.radius, cap.radius * 0.6f,
                      VerticalGradient(cap.top - cap.radius, Rgb{160, 115, 70}, cap.top + 2,
                                       Rgb{95, 62, 38}));
    }
    // Nine blades start at x 3 and come every 4.3 px, rooted at y 42. They lean 2 px left or right
    // by turn and end at y 33, 35 or 37; they are drawn last so they hide the stem feet.
    for (int i = 0; i < 9; ++i) {
        const float x = 3 + static_cast<float>(i) * 4.3f;
        c.Line({x, 42}, {x + (i % 2 == 0 ? -2.0f : 2.0f), 33 + static_cast<float>(i % 3) * 2}, 1.6f,
               Rgb{70, 140, 60});
    }
}

void Sign(Canvas& c) {
    // The post goes first; the board, from y 2 to 28, then covers its top 4 px.
    c.FillRect(22, 24, 6, 32, Rgb{120, 80, 45});
    c.FillRoundRect(2, 2, 46, 26, 5,
                    VerticalGradient(0, Rgb{230, 180, 110}, 28, Rgb{170, 110, 60}));
    TextStyle t;
    t.size = 18;
    t.top = Rgb{255, 255, 255};
    t.bottom = Rgb{255, 230, 170};
    t.outline = Rgb{90, 40, 20};
    t.outlineWidth = 2;
    // The "?" is centred on the board's middle, (25, 15).
    c.TextCentred(t, "?", 25, 15);
}

void Crate(Canvas& c, int kind) {
    // Every crate shares the body, the inset, the diagonal brace and a white disc. kind picks the
    // emblem: 0 a red ball, 1 a dark ball with a fuse line, and any other value a blue bolt.
    // MakeScenery passes 0, 1 and 2.
    c.FillRoundRect(1, 1, 32, 32, 4, VerticalGradient(0, Rgb{220, 160, 90}, 34, Rgb{150, 96, 50}));
    c.FillRect(4, 4, 26, 26, Rgb{120, 76, 40}, 0.25f);
    c.Line({5, 5}, {29, 29}, 2, Rgb{150, 96, 50});
    c.FillEllipse(17, 17, 11, 11, Rgb{250, 245, 230});
    if (kind == 0) {
        c.FillEllipse(17, 17, 7, 7, VerticalGradient(10, Rgb{255, 120, 110}, 24, Rgb{190, 20, 40}));
    } else if (kind == 1) {
        c.FillEllipse(17, 18, 7, 7, VerticalGradient(10, Rgb{110, 110, 140}, 25, Rgb{20, 20, 40}));
        c.Line({20, 11}, {23, 8}, 1.5f, Rgb{220, 160, 60});
    } else {
        c.FillPolygon({{11, 16}, {17, 9}, {17, 15}, {23, 15}, {16, 25}, {16, 19}},
                      Rgb{60, 190, 255});
    }
}

void Spikes(Canvas& c) {
    // Five teeth, one per 10 px, stand on a bar from y 16 to 20. Each tooth is 8 px wide and rises
    // from y 17 to a point at y 1, leaving 2 px between neighbours.
    c.FillRect(0, 16, 50, 4, Rgb{90, 90, 110});
    for (int i = 0; i < 5; ++i) {
        const float x = static_cast<float>(i) * 10;
        c.FillPolygon({{x + 1, 17}, {x + 5, 1}, {x + 9, 17}},
                      VerticalGradient(1, Rgb{240, 240, 255}, 17, Rgb{120, 120, 150}));
    }
}

void Lava(Canvas& c, int frame) {
    // The body is a plain gradient from y 6. The wavy surface polygon drawn over it starts at the
    // bottom left, follows the wave across and closes at the bottom right.
    c.FillRect(0, 6, 50, 44, VerticalGradient(6, Rgb{255, 200, 60}, 50, Rgb{200, 40, 20}));
    std::vector<Pt> top = {{0, 50}};
    for (int i = 0; i <= 10; ++i) {
        const float x = static_cast<float>(i) * 5;
        // One full sine period spans the 50 px width, so the edge heights at x 0 and x 50 are
        // equal and side-by-side tiles join. The phase moves π/2 per frame, so four frames make
        // one full cycle.
        top.push_back(
            {x, 8 + 3 * std::sin(x * 2 * kPi / 50 + static_cast<float>(frame) * kPi / 2)});
    }
    top.push_back({50, 50});
    c.FillPolygon(top, VerticalGradient(4, Rgb{255, 240, 140}, 20, Rgb{255, 120, 30}));
    // Seeding with 40 + frame gives each frame its own three bubbles.
    Random rnd(static_cast<std::uint32_t>(40 + frame));
    for (int i = 0; i < 3; ++i) {
        c.FillEllipse(5 + rnd.Unit() * 40, 20 + rnd.Unit() * 25, 2.5f, 2.5f, Rgb{255, 250, 200},
                      0.8f);
    }
}

void Sparkle(Canvas& c, int frame) {
    // Four stars sit on a circle of radius 12 around (20,20), a quarter turn apart. Each frame
    // turns them by π/4 and swaps which stars are large (3 + 2 = 5) and which small (3). Frame 4
    // would put star k where star k + 2 stood at frame 0, with the same size, so it matches frame
    // 0 and the four frames loop.
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(frame) * kPi / 4 + static_cast<float>(k) * kPi / 2;
        const float x = 20 + std::cos(a) * 12;
        const float y = 20 + std::sin(a) * 12;
        const float r = 3 + static_cast<float>((k + frame) % 2) * 2;
        // Each star is two thin diamonds, one upright and one lying, with arms 2r long and r / 2
        // wide.
        c.FillPolygon({{x, y - r * 2}, {x + r / 2, y}, {x, y + r * 2}, {x - r / 2, y}},
                      Rgb{255, 250, 200});
        c.FillPolygon({{x - r * 2, y}, {x, y + r / 2}, {x + r * 2, y}, {x, y - r / 2}},
                      Rgb{255, 250, 200});
    }
    c.FillEllipse(20, 20, 5, 5, Rgb{255, 220, 120});
}

void Flag(Canvas& c, int frame) {
    c.FillRect(6, 4, 4, 60, Rgb{200, 200, 210});
    c.FillEllipse(8, 4, 4, 4, Rgb{255, 220, 80});
    std::vector<Pt> cloth;
    // The outline follows the cloth's upper edge left to right from x 10 to 38, then its lower
    // edge back from right to left. Both edges use the same wave, so the cloth keeps a 22 px
    // height and only bends; the phase moves π/2 per frame, one cycle over four frames.
    for (int i = 0; i <= 8; ++i) {
        const float x = 10 + static_cast<float>(i) * 3.5f;
        cloth.push_back({x, 8 + 3 * std::sin(static_cast<float>(i) * 0.8f +
                                             static_cast<float>(frame) * kPi / 2)});
    }
    for (int i = 8; i >= 0; --i) {
        const float x = 10 + static_cast<float>(i) * 3.5f;
        cloth.push_back({x, 30 + 3 * std::sin(static_cast<float>(i) * 0.8f +
                                              static_cast<float>(frame) * kPi / 2)});
    }
    c.FillPolygon(cloth, VerticalGradient(8, Rgb{120, 230, 120}, 32, Rgb{30, 150, 60}));
    c.FillEllipse(24, 19, 5, 5, Rgb{255, 255, 255});
    // The base plate is drawn last, over the foot of the pole.
    c.FillRect(4, 60, 12, 4, Rgb{120, 120, 130});
}

void Portal(Canvas& c, int frame) {
    // An arch 64 x 84 whose inside swirls; the player stands wholly inside it.
    c.FillRoundRect(0, 0, 64, 84, 30,
                    VerticalGradient(0, Rgb{200, 200, 230}, 84, Rgb{100, 100, 140}));
    // The dark interior leaves a 6 px rim at the top and sides; the bottom is closed by the sill
    // drawn at the end.
    c.FillRoundRect(6, 6, 52, 78, 25, Rgb{20, 20, 60});
    for (int k = 0; k < 5; ++k) {
        // Five translucent blobs, 72° apart, orbit (32, 44) on an ellipse 14 wide and 24 tall that
        // fits the narrow arch. Each frame advances them by π/8, so the eight frames turn them
        // half a circle.
        const float a = static_cast<float>(frame) * kPi / 8 + static_cast<float>(k) * 2 * kPi / 5;
        c.FillEllipse(32 + std::cos(a) * 14, 44 + std::sin(a) * 24, 6, 6, Rgb{110, 220, 255}, 0.7f);
    }
    c.FillEllipse(32, 44, 12, 20, Rgb{180, 240, 255}, 0.4f);
    c.FillRect(0, 80, 64, 4, Rgb{100, 100, 140});
}

void Finish(Canvas& c, int frame) {
    // The finish: an arch with a chequered banner reading "Arrivée".
    c.FillRect(4, 20, 8, 80, VerticalGradient(20, Rgb{255, 230, 120}, 100, Rgb{200, 130, 30}));
    c.FillRect(78, 20, 8, 80, VerticalGradient(20, Rgb{255, 230, 120}, 100, Rgb{200, 130, 30}));
    // On odd frames the banner, its chequer and its text all drop 2 px, so the four frames
    // alternate between two heights.
    const float wave = static_cast<float>(frame % 2) * 2;
    c.FillRoundRect(0, 4 + wave, 90, 26, 6, Rgb{40, 30, 60});
    // An 11 × 3 grid of 7.7 × 6.7 cells, starting at (3, 7 + wave), covers 84.7 × 20.1 px inside
    // the 90 × 26 banner. Only cells where i + j is even are painted white, and the dark banner
    // shows through the rest as a chequer.
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 3; ++j) {
            if ((i + j) % 2 == 0) {
                c.FillRect(3 + static_cast<float>(i) * 7.7f,
                           7 + wave + static_cast<float>(j) * 6.7f, 7.7f, 6.7f, Rgb{255, 255, 255});
            }
        }
    }
    TextStyle t;
    t.size = 13;
    t.top = Rgb{255, 240, 120};
    t.bottom = Rgb{255, 170, 40};
    t.outline = Rgb{60, 20, 10};
    t.outlineWidth = 2;
    // The text is centred on the banner's middle (45, 17 + wave), so it bobs with the banner.
    c.TextCentred(t, "Arrivée", 45, 17 + wave);
    for (int k = 0; k < 3; ++k) {
        // Three sparkles circle (45, 65) between the posts, 2 radians apart, and advance π/2 per
        // frame.
        const float a = static_cast<float>(frame) * kPi / 2 + static_cast<float>(k) * 2;
        c.FillEllipse(45 + std::cos(a) * 22, 65 + std::sin(a) * 18, 3, 3, Rgb{255, 240, 140});
    }
}

void Gem(Canvas& c) {
    // The outline has table corners at the top, a girdle at y 9 and a point at (14, 24). The lower
    // triangle is darkened at half opacity, and two white lines mark facets.
    c.FillPolygon({{4, 9}, {10, 2}, {18, 2}, {24, 9}, {14, 24}},
                  VerticalGradient(2, Rgb{190, 255, 250}, 24, Rgb{30, 160, 200}));
    c.FillPolygon({{4, 9}, {24, 9}, {14, 24}}, Rgb{40, 140, 200}, 0.5f);
    c.Line({10, 2}, {14, 9}, 1, Rgb{255, 255, 255}, 0.8f);
    c.Line({18, 2}, {14, 9}, 1, Rgb{255, 255, 255}, 0.8f);
}

// Backgrounds: larger than the screen, scrolled slower than the level.
Bitmap Meadow(int w, int h) {
    Canvas c(w, h, Rgb{});
    c.FillRect(
        0, 0, static_cast<float>(w), static_cast<float>(h),
        VerticalGradient(0, Rgb{90, 160, 240}, static_cast<float>(h) * 0.75f, Rgb{210, 236, 255}));
    // A faint wide halo comes first, then the sun disc, both at 78% of the width and a fixed y of
    // 110.
    c.FillEllipse(static_cast<float>(w) * 0.78f, 110, 70, 70, Rgb{255, 250, 200}, 0.25f);
    c.FillEllipse(static_cast<float>(w) * 0.78f, 110, 48, 48, Rgb{255, 245, 170});
    // Each of the nine clouds is drawn on its own 150 × 60 canvas by Cloud and stamped at 0.85
    // opacity, at a position from rnd.Range.
    Random rnd(5);
    for (int i = 0; i < 9; ++i) {
        Canvas cloud(150, 60);
        Cloud(cloud);
        c.Draw(cloud, rnd.Range(-40, w - 80), rnd.Range(20, 220), 0.85f);
    }
    const Rgb hills[3] = {{150, 200, 170}, {100, 180, 110}, {70, 150, 80}};
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<Pt> ridge = {{0, static_cast<float>(h)}};
        // The hill layers go back to front, with bases at 0.52, 0.64 and 0.76 of h (343, 422 and
        // 502 for h 660), and each colour is darker than the last, so nearer hills sit lower and
        // cover farther ones. The ridge adds a long sine of amplitude 40 to a short one of 18, and
        // the layer index shifts both phases.
        const float base = static_cast<float>(h) * (0.52f + 0.12f * static_cast<float>(layer));
        // The ridge is sampled every 20 px, and its first and last points at y h close the polygon
        // along the bottom edge.
        for (int x = 0; x <= w; x += 20) {
            const float fx = static_cast<float>(x);
            ridge.push_back({fx, base - 40 * std::sin(fx * 0.006f + static_cast<float>(layer) * 2) -
                                     18 * std::sin(fx * 0.017f + static_cast<float>(layer))});
        }
        ridge.push_back({static_cast<float>(w), static_cast<float>(h)});
        c.FillPolygon(ridge, VerticalGradient(base - 60, Shade(hills[layer], 1.1f),
                                              static_cast<float>(h), Shade(hills[layer], 0.8f)));
    }
    return c.ToBitmap();
}

Bitmap Cave(int w, int h) {
    Canvas c(w, h, Rgb{});
    c.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h),
               VerticalGradient(0, Rgb{20, 16, 40}, static_cast<float>(h), Rgb{50, 40, 80}));
    Random rnd(9);
    // Forty stalactites hang from the top edge. Each triangle has its base on y 0, a width of 2 ×
    // half and its tip at y len, and its gradient ends at the tip.
    for (int i = 0; i < 40; ++i) {
        const float x = rnd.Unit() * static_cast<float>(w);
        const float len = 30 + rnd.Unit() * 110;
        const float half = 10 + rnd.Unit() * 20;
        c.FillPolygon({{x - half, 0}, {x + half, 0}, {x, len}},
                      VerticalGradient(0, Rgb{70, 60, 100}, len, Rgb{40, 34, 70}));
    }
    // The eighteen glows continue the same rnd stream after the stalactites. y is 150 plus a
    // random share of h − 250, which is 410 for h 660. Each glow is a faint 40 px halo with a
    // small bright core.
    for (int i = 0; i < 18; ++i) {
        const float x = rnd.Unit() * static_cast<float>(w);
        const float y = 150 + rnd.Unit() * static_cast<float>(h - 250);
        c.FillEllipse(x, y, 40, 40, Rgb{80, 200, 255}, 0.08f);
        c.FillEllipse(x, y, 3, 3, Rgb{160, 240, 255}, 0.8f);
    }
    std::vector<Pt> floor = {{0, static_cast<float>(h)}};
    for (int x = 0; x <= w; x += 25) {
        const float fx = static_cast<float>(x);
        // The floor edge waves 30 px around h − 90; its gradient starts at h − 130, above the
        // edge's highest point at h − 120.
        floor.push_back({fx, static_cast<float>(h) - 90 - 30 * std::sin(fx * 0.011f)});
    }
    floor.push_back({static_cast<float>(w), static_cast<float>(h)});
    c.FillPolygon(floor, VerticalGradient(static_cast<float>(h) - 130, Rgb{60, 50, 90},
                                          static_cast<float>(h), Rgb{30, 24, 50}));
    return c.ToBitmap();
}

Bitmap Castle(int w, int h) {
    Canvas c(w, h, Rgb{});
    c.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h),
               VerticalGradient(0, Rgb{16, 14, 50}, static_cast<float>(h), Rgb{110, 60, 120}));
    Random rnd(13);
    for (int i = 0; i < 120; ++i) {
        c.FillEllipse(rnd.Unit() * static_cast<float>(w), rnd.Unit() * static_cast<float>(h) * 0.5f,
                      1.2f, 1.2f, Rgb{255, 250, 230}, 0.4f + rnd.Unit() * 0.6f);
    }
    // The moon sits at a fixed (200, 120) whatever the picture size.
    c.FillEllipse(200, 120, 60, 60, Rgb{255, 250, 220}, 0.15f);
    c.FillEllipse(200, 120, 40, 40, Rgb{250, 245, 220});
    const Rgb stone{40, 30, 70};
    for (int t = 0; t < 6; ++t) {
        // There are six towers, one per sixth of the width from x 80, about 233 px apart for w
        // 1400. Their tops cycle through 0.35, 0.43 and 0.51 of h.
        const float x = 80 + static_cast<float>(t) * static_cast<float>(w) / 6;
        const float top = static_cast<float>(h) * (0.35f + 0.08f * static_cast<float>(t % 3));
        c.FillRect(x, top, 70, static_cast<float>(h) - top, stone);
        // The roof overhangs the 70 px tower by 8 px on each side and peaks 70 px above the tower
        // top; three lit 8 × 16 windows sit 40 px below the top.
        c.FillPolygon({{x - 8, top}, {x + 35, top - 70}, {x + 78, top}}, Rgb{60, 30, 80});
        for (int k = 0; k < 3; ++k) {
            c.FillRoundRect(x + 14 + static_cast<float>(k) * 16, top + 40, 8, 16, 4,
                            Rgb{255, 210, 100}, 0.8f);
        }
        // The wall starts at the tower's right side, x + 70, 80 px below its top, and is w / 6 −
        // 70 wide (about 163 px for w 1400), so it reaches the next tower's x; its height of h
        // runs past the bottom edge.
        c.FillRect(x + 70, top + 80, static_cast<float>(w) / 6 - 70, static_cast<float>(h), stone);
    }
    return c.ToBitmap();
}

Bitmap Dunes(int w, int h) {
    Canvas c(w, h, Rgb{});
    c.FillRect(
        0, 0, static_cast<float>(w), static_cast<float>(h),
        VerticalGradient(0, Rgb{70, 40, 120}, static_cast<float>(h) * 0.7f, Rgb{255, 160, 90}));
    // The sun is centred at 0.62 of h (409 for h 660), just above the first dune base at 0.66
    // (436), so the dunes drawn after it cover much of its lower half.
    c.FillEllipse(static_cast<float>(w) / 2, static_cast<float>(h) * 0.62f, 120, 120,
                  Rgb{255, 220, 120}, 0.3f);
    c.FillEllipse(static_cast<float>(w) / 2, static_cast<float>(h) * 0.62f, 80, 80,
                  Rgb{255, 200, 90});
    const Rgb sand[3] = {{200, 110, 90}, {170, 80, 80}, {120, 50, 70}};
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<Pt> ridge = {{0, static_cast<float>(h)}};
        // The three dune layers sit at 0.66, 0.76 and 0.86 of h. Each is one sine of amplitude 30
        // with its phase shifted 1.7 per layer, filled flat and darker toward the front.
        const float base = static_cast<float>(h) * (0.66f + 0.1f * static_cast<float>(layer));
        for (int x = 0; x <= w; x += 20) {
            const float fx = static_cast<float>(x);
            ridge.push_back(
                {fx, base - 30 * std::sin(fx * 0.008f + static_cast<float>(layer) * 1.7f)});
        }
        ridge.push_back({static_cast<float>(w), static_cast<float>(h)});
        c.FillPolygon(ridge, sand[layer]);
    }
    return c.ToBitmap();
}

// Snowy peaks under a cold sky, with an aurora; taller than the others so that levels that
// climb see it move.
Bitmap Mountains(int w, int h) {
    Canvas c(w, h, Rgb{});
    c.FillRect(
        0, 0, static_cast<float>(w), static_cast<float>(h),
        VerticalGradient(0, Rgb{20, 30, 80}, static_cast<float>(h) * 0.7f, Rgb{150, 190, 235}));
    for (int band = 0; band < 3; ++band) {
        std::vector<Pt> aurora;
        // Each aurora band is a ribbon 50 px deep. Its top edge follows a slow sine from left to
        // right, and the same sine shifted down 50 px returns from right to left to close it. The
        // bands start at y 90, 130 and 170, and all are drawn at 0.18 opacity, so they mix where
        // they overlap.
        const float y0 = 90 + static_cast<float>(band) * 40;
        for (int x = 0; x <= w; x += 20) {
            aurora.push_back(
                {static_cast<float>(x),
                 y0 + 30 * std::sin(static_cast<float>(x) * 0.004f + static_cast<float>(band))});
        }
        for (int x = w; x >= 0; x -= 20) {
            aurora.push_back(
                {static_cast<float>(x),
                 y0 + 50 +
                     30 * std::sin(static_cast<float>(x) * 0.004f + static_cast<float>(band))});
        }
        c.FillPolygon(aurora, band == 1 ? Rgb{120, 255, 180} : Rgb{100, 200, 255}, 0.18f);
    }
    Random rnd(17);
    // The stars fill the top 40% of the height. The same rnd stream then supplies the peak
    // heights, so changing the star count also changes the mountains.
    for (int i = 0; i < 90; ++i) {
        c.FillEllipse(rnd.Unit() * static_cast<float>(w), rnd.Unit() * static_cast<float>(h) * 0.4f,
                      1.2f, 1.2f, Rgb{255, 255, 255}, 0.3f + rnd.Unit() * 0.6f);
    }
    const Rgb rock[3] = {{120, 130, 170}, {90, 100, 150}, {60, 70, 120}};
    for (int layer = 0; layer < 3; ++layer) {
        // The layers go back to front, with bases at 0.45, 0.6 and 0.75 of h and peaks every 260,
        // 210 or 160 px, so nearer ranges are lower and have more, narrower peaks.
        const float base = static_cast<float>(h) * (0.45f + 0.15f * static_cast<float>(layer));
        const float step = 260 - 50 * static_cast<float>(layer);
        std::vector<Pt> ridge = {{0, static_cast<float>(h)}};
        std::vector<std::pair<Pt, float>> peaks;
        // Starting at −step / 2 puts the first peak on x 0. Each step adds a valley at (x, base +
        // 40) and a peak half a step later, and the loop runs past w so the ridge spans the whole
        // width. Peak height is 120 plus a random share of 120, less 20 per layer.
        for (float x = -step / 2; x <= static_cast<float>(w) + step; x += step) {
            const float height = 120 + rnd.Unit() * 120 - 20 * static_cast<float>(layer);
            ridge.push_back({x, base + 40});
            ridge.push_back({x + step / 2, base - height});
            peaks.push_back({{x + step / 2, base - height}, step / 2});
        }
        ridge.push_back({static_cast<float>(w), static_cast<float>(h)});
        c.FillPolygon(ridge, VerticalGradient(base - 200, Shade(rock[layer], 1.2f),
                                              static_cast<float>(h), Shade(rock[layer], 0.7f)));
        // peaks keeps each summit with its half step so the caps can go over the finished ridge
        // fill.
        for (const auto& [peak, half] : peaks) {
            const float cap = 0.35f;
            // Each cap reaches 35% of the way from the summit down to the valley line at base +
            // 40, and 35% of the half step to each side; its middle point is raised to 80% of that
            // depth. Example: layer 0 with h 900 has base 405, and a height of 200 puts the summit
            // at y 205. The drop is 240, so the side corners sit at y 289, 45.5 px out, and the
            // notch at y 272.2.
            c.FillPolygon({peak,
                           {peak.x + half * cap, peak.y + (base + 40 - peak.y) * cap},
                           {peak.x, peak.y + (base + 40 - peak.y) * cap * 0.8f},
                           {peak.x - half * cap, peak.y + (base + 40 - peak.y) * cap}},
                          Rgb{240, 245, 255}, 0.9f);
        }
    }
    return c.ToBitmap();
}

} // namespace

void MakeScenery(const Folders& f) {
    const std::string dir = f.out + "/bmp/";
    // opaque draws on a canvas prefilled with black and saves it unchanged. It serves the seven
    // ground tiles, each of which starts by filling its whole 50 × 50 area. Other pictures go
    // through SaveKeyed or SaveSheet, some with a trailing false.
    auto opaque = [&](const std::string& name, int w, int h,
                      const std::function<void(Canvas&)>& draw) {
        Canvas c(w, h, Rgb{0, 0, 0});
        draw(c);
        c.ToBitmap().SaveBmp(dir + name);
    };
    opaque("herbe.bmp", 50, 50, [](Canvas& c) { GrassTop(c); });
    opaque("terre.bmp", 50, 50, [](Canvas& c) { Dirt(c, 3); });
    opaque("roche.bmp", 50, 50, [](Canvas& c) { Rock(c, true); });
    opaque("roche_fond.bmp", 50, 50, [](Canvas& c) { Rock(c, false); });
    opaque("brique.bmp", 50, 50, [](Canvas& c) { Bricks(c); });
    opaque("neige.bmp", 50, 50, [](Canvas& c) { SnowTop(c); });
    opaque("glace.bmp", 50, 50, [](Canvas& c) { Ice(c); });
    SaveKeyed(dir + "sapin.bmp", 92, 150, [](Canvas& c) { Fir(c); });
    // For each direction this writes a 100-wide snowy slope and two 50-wide steep slopes, one
    // snowy and one grassy. The 100-wide grassy slopes are written separately below.
    for (const bool rising : {true, false}) {
        const std::string way = rising ? "montee.bmp" : "descente.bmp";
        SaveKeyed(
            dir + "pente_neige_" + way, 100, 50, [&](Canvas& c) { Slope(c, rising, true); }, false);
        SaveKeyed(
            dir + "pente_raide_" + way, 50, 50, [&](Canvas& c) { Slope(c, rising, true, 50); },
            false);
        SaveKeyed(
            dir + "pente_herbe_raide_" + way, 50, 50,
            [&](Canvas& c) { Slope(c, rising, false, 50); }, false);
    }
    SaveKeyed(dir + "plateforme.bmp", 100, 20, [](Canvas& c) {
        Plank(c, 100, 20, Rgb{190, 130, 70});
    });
    SaveKeyed(
        dir + "pente_montee.bmp", 100, 50, [](Canvas& c) { Slope(c, true); }, false);
    SaveKeyed(
        dir + "pente_descente.bmp", 100, 50, [](Canvas& c) { Slope(c, false); }, false);
    SaveKeyed(dir + "arbre.bmp", 120, 170, [](Canvas& c) { Tree(c); });
    SaveKeyed(dir + "buisson.bmp", 80, 44, [](Canvas& c) { Bush(c); });
    SaveKeyed(dir + "fleurs.bmp", 40, 30, [](Canvas& c) { Flowers(c); });
    SaveKeyed(
        dir + "nuage.bmp", 150, 60, [](Canvas& c) { Cloud(c); }, false);
    SaveKeyed(dir + "rocher.bmp", 60, 42, [](Canvas& c) { Boulder(c); });
    SaveKeyed(dir + "cristal.bmp", 40, 52, [](Canvas& c) { Crystal(c); });
    SaveKeyed(
        dir + "colonne.bmp", 40, 50, [](Canvas& c) { Pillar(c); }, false);
    SaveKeyed(dir + "champignon.bmp", 40, 42, [](Canvas& c) { Mushroom(c); });
    SaveKeyed(dir + "panneau.bmp", 50, 56, [](Canvas& c) { Sign(c); });
    SaveSheet(dir + "torche.bmp", 20, 44, 4, [](Canvas& c, int i) { Torch(c, i); });

    SaveSheet(dir + "piece.bmp", 24, 24, 6, [](Canvas& c, int i) {
        // The last argument is |cos(iπ/6)|, which for i from 0 to 5 gives 1, 0.87, 0.5, 0, 0.5,
        // 0.87.
        DrawCoin(c, 12, 12, 10, std::abs(std::cos(static_cast<float>(i) * kPi / 6)));
    });
    SaveKeyed(dir + "diamant.bmp", 28, 26, [](Canvas& c) { Gem(c); });
    SaveKeyed(dir + "coeur.bmp", 28, 26, [](Canvas& c) { DrawHeart(c, 14, 14, 12); });
    SaveKeyed(dir + "biberon.bmp", 26, 34, [](Canvas& c) { DrawBottle(c, 13, 17, 1.1f); });
    for (int kind = 0; kind < 3; ++kind) {
        // names is indexed by kind, in the same order as Crate's kinds 0, 1 and 2; kind is
        // captured by value.
        const char* names[3] = {"caisse_balle.bmp", "caisse_bombe.bmp", "caisse_eclair.bmp"};
        SaveKeyed(dir + names[kind], 34, 34, [kind](Canvas& c) { Crate(c, kind); });
    }
    SaveKeyed(dir + "pics.bmp", 50, 20, [](Canvas& c) { Spikes(c); });
    SaveSheet(
        dir + "lave.bmp", 50, 50, 4, [](Canvas& c, int i) { Lava(c, i); }, false);
    SaveSheet(dir + "secret.bmp", 40, 40, 4, [](Canvas& c, int i) { Sparkle(c, i); });
    SaveSheet(dir + "drapeau.bmp", 40, 64, 4, [](Canvas& c, int i) { Flag(c, i); });
    SaveSheet(dir + "teleporteur.bmp", 64, 84, 8, [](Canvas& c, int i) { Portal(c, i); });
    SaveSheet(dir + "arrivee.bmp", 90, 100, 4, [](Canvas& c, int i) { Finish(c, i); });
}

void MakeBackgrounds(const Folders& f) {
    // The mountains are 900 tall against 660 for the others, and the dunes are 1200 wide rather
    // than 1400.
    const std::string dir = f.out + "/back/";
    Meadow(1400, 660).SaveBmp(dir + "prairie.bmp");
    Cave(1400, 660).SaveBmp(dir + "grotte.bmp");
    Castle(1400, 660).SaveBmp(dir + "chateau.bmp");
    Dunes(1200, 660).SaveBmp(dir + "arene.bmp");
    Mountains(1400, 900).SaveBmp(dir + "montagne.bmp");
}

} // namespace wobble::contentgen
