/*
 * Draws the demo's shared pictures onto Canvas objects: an 800 by 600 backdrop built once and
 * cached, crops of it to sit under other pictures, glossy buttons, title banners, and the baby in
 * a given BabyPose. Each backdrop colour depends on the row alone through BackdropRow.
 * BuildBackdrop paints every row from 290 down again after the clouds, stars and moon, so those
 * rows stay uniform across the width. DrawBaby draws the back leg, back arm, body, front leg,
 * front arm, head and face in that order, so nearer parts cover farther ones.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace wobble::contentgen {

namespace {

constexpr float kPi = 3.14159265f;

// Rows 0 to 289 mix night to dusk over 290 rows, and rows 290 to 565 mix dusk to glow over 276
// rows. Rows 566 to 568 are a flat grass edge, and rows 569 to 599 mix grass to soil over 31 rows.
// For example, y = 400 mixes dusk and glow at 110/276, about 0.4.
Rgb BackdropRow(int y) {
    const Rgb night{22, 16, 64};
    const Rgb dusk{92, 58, 156};
    const Rgb glow{176, 96, 150};
    const Rgb grassTop{120, 196, 96};
    const Rgb grass{52, 128, 64};
    const Rgb soil{34, 84, 48};
    if (y >= 566) {
        if (y < 569) {
            return grassTop;
        }
        return tools::Mix(grass, soil, static_cast<float>(y - 569) / 31.0f);
    }
    Rgb c = y < 290 ? tools::Mix(night, dusk, static_cast<float>(y) / 290.0f)
                    : tools::Mix(dusk, glow, static_cast<float>(y - 290) / 276.0f);
    // Faint horizontal bands give the lower sky some texture without changing along a row.
    if (y >= 290 && (y / 3) % 4 == 0) {
        // (y / 3) % 4 == 0 picks three rows in every twelve, such as 300 to 302 and 312 to 314,
        // and darkens them by 4%.
        c = Shade(c, 0.96f);
    }
    return c;
}

Bitmap BuildBackdrop() {
    // Every pixel is then blended at full opacity with its row colour, so the default fill never
    // shows.
    Canvas c(800, 600, Rgb{});
    for (int y = 0; y < 600; ++y) {
        const Rgb row = BackdropRow(y);
        for (int x = 0; x < 800; ++x) {
            c.Blend(x, y, row, 1.0f);
        }
    }
    // Soft clouds and stars stay above row 290.
    Random rnd(7);
    for (int i = 0; i < 7; ++i) {
        const float cx = static_cast<float>(rnd.Range(0, 800));
        const float cy = static_cast<float>(rnd.Range(170, 250));
        // Each cloud is four faint overlapping ellipses at offsets -60, -22, 16 and 54 from its
        // centre, with every other one 8 pixels lower.
        for (int k = 0; k < 4; ++k) {
            c.FillEllipse(cx + static_cast<float>(k * 38 - 60), cy + static_cast<float>(k % 2) * 8,
                          60, 18, Rgb{160, 120, 200}, 0.12f);
        }
    }
    for (int i = 0; i < 90; ++i) {
        const float x = static_cast<float>(rnd.Range(0, 799));
        const float y = static_cast<float>(rnd.Range(0, 270));
        const float size = 0.6f + rnd.Unit() * 1.6f;
        const float bright = 0.4f + rnd.Unit() * 0.6f;
        c.FillEllipse(x, y, size, size, Rgb{255, 250, 220}, bright);
        // Star sizes range from 0.6 to 2.2, and only stars above 1.8 get a faint cross of two
        // 8-pixel lines.
        if (size > 1.8f) {
            c.Line({x - 4, y}, {x + 4, y}, 1, Rgb{255, 250, 220}, 0.5f);
            c.Line({x, y - 4}, {x, y + 4}, 1, Rgb{255, 250, 220}, 0.5f);
        }
    }
    // A crescent moon in the top-right corner.
    c.FillEllipse(762, 58, 30, 30, Rgb{255, 246, 200}, 0.15f);
    c.FillEllipse(762, 58, 22, 22, Rgb{255, 244, 190});
    c.FillEllipse(772, 52, 19, 19, BackdropRow(52));
    // Painting these rows again keeps them identical across the width whatever was drawn before,
    // as BackdropUnder callers rely on.
    for (int y = 290; y < 600; ++y) {
        const Rgb row = BackdropRow(y);
        for (int x = 0; x < 800; ++x) {
            c.Blend(x, y, row, 1.0f);
        }
    }
    return c.ToBitmap();
}

} // namespace

const Bitmap& MenuBackdrop() {
    // This function-local static is built on the first call, with thread-safe initialisation, and
    // then shared by every later caller.
    static const Bitmap backdrop = BuildBackdrop();
    return backdrop;
}

Canvas BackdropUnder(int x, int y, int w, int h) {
    const Bitmap& back = MenuBackdrop();
    Canvas c(w, h, Rgb{});
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            // Positions outside the backdrop take the nearest edge pixel, so x = -5 reads column
            // 0.
            const int bx = std::clamp(x + xx, 0, 799);
            const int by = std::clamp(y + yy, 0, 599);
            c.Blend(xx, yy, back.Get(bx, by), 1.0f);
        }
    }
    return c;
}

void DrawButton(Canvas& c, float x, float y, float w, float h, const std::string& caption,
                PanelState state, Rgb base, int textSize) {
    // The corner radius is h / 2.2, capped at 22, so low buttons are nearly pill-shaped; h = 40
    // gives about 18.2.
    const float r = std::min(h / 2.2f, 22.0f);
    Rgb body = base;
    // Hover brightens the body by 25% and puts a pale yellow slab behind the whole button; Down
    // darkens the body to 70%.
    if (state == PanelState::Hover) {
        body = Shade(base, 1.25f);
        c.FillRoundRect(x, y, w, h, r, Rgb{255, 240, 160}, 0.9f);
    } else if (state == PanelState::Down) {
        body = Shade(base, 0.7f);
    }
    // Hover uses a 3-pixel inset instead of 2, so more of the yellow slab shows as a rim. The
    // layers are an offset shadow, a dark outline one pixel larger than the body, and the gradient
    // body.
    const float inset = state == PanelState::Hover ? 3.0f : 2.0f;
    c.FillRoundRect(x + 1, y + 2, w - 2, h - 2, r, Rgb{20, 10, 40}, 0.5f);
    c.FillRoundRect(x + inset - 1, y + inset - 1, w - 2 * inset + 2, h - 2 * inset + 2, r,
                    Rgb{30, 16, 60});
    c.FillRoundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - 1,
                    VerticalGradient(y, Shade(body, 1.35f), y + h, Shade(body, 0.75f)));
    if (state != PanelState::Down) {
        // The white gloss covers the top 42% of the body and is left off while pressed.
        c.FillRoundRect(x + inset + 4, y + inset + 2, w - 2 * inset - 8, (h - 2 * inset) * 0.42f,
                        r - 4, Rgb{255, 255, 255}, 0.22f);
    }
    TextStyle style;
    style.size = textSize;
    style.top = state == PanelState::Hover ? Rgb{255, 255, 210} : Rgb{255, 255, 255};
    style.bottom = state == PanelState::Hover ? Rgb{255, 210, 90} : Rgb{220, 230, 255};
    style.outline = Rgb{30, 16, 60};
    style.outlineWidth = 2;
    style.shadow = Rgb{20, 10, 40};
    style.shadowOffset = 2;
    // A pressed caption moves 2 pixels right and 2 down, so the button looks pushed in.
    const float shift = state == PanelState::Down ? 2.0f : 0.0f;
    c.TextCentred(style, caption, x + w / 2 + shift, y + h / 2 + shift);
}

void DrawBanner(Canvas& c, float x, float y, float w, float h, const std::string& caption,
                const std::string& subtitle, int textSize) {
    // The radius is h / 3, capped at 18. The shadow takes 4 pixels of width and 5 of height, so
    // the visible plaque is (w - 4) by (h - 5). On it come a gold gradient frame, a purple
    // gradient panel inset by 5, and a faint gloss.
    const float r = std::min(h / 3, 18.0f);
    c.FillRoundRect(x + 3, y + 5, w - 4, h - 5, r, Rgb{10, 5, 30}, 0.45f);
    c.FillRoundRect(x, y, w - 4, h - 5, r,
                    VerticalGradient(y, Rgb{255, 224, 120}, y + h, Rgb{200, 120, 30}));
    c.FillRoundRect(x + 5, y + 5, w - 14, h - 15, r - 4,
                    VerticalGradient(y, Rgb{120, 60, 190}, y + h, Rgb{60, 24, 120}));
    c.FillRoundRect(x + 9, y + 8, w - 22, (h - 15) * 0.4f, r - 6, Rgb{255, 255, 255}, 0.12f);
    TextStyle title;
    title.size = textSize;
    title.top = Rgb{255, 250, 190};
    title.bottom = Rgb{255, 160, 40};
    title.outline = Rgb{60, 20, 10};
    title.outlineWidth = 3;
    title.shadow = Rgb{20, 5, 30};
    title.shadowOffset = 3;
    // With no subtitle the caption is centred vertically on the plaque. Otherwise it sits at 40%
    // of the height, and the subtitle sits at 78% at half the text size, but never below 12.
    const float centreY = subtitle.empty() ? y + (h - 5) / 2 : y + (h - 5) * 0.4f;
    c.TextCentred(title, caption, x + (w - 4) / 2, centreY);
    if (!subtitle.empty()) {
        TextStyle sub;
        sub.size = std::max(12, textSize / 2);
        sub.top = Rgb{255, 255, 255};
        sub.bottom = Rgb{210, 220, 255};
        sub.outline = Rgb{30, 10, 50};
        sub.outlineWidth = 2;
        c.TextCentred(sub, subtitle, x + (w - 4) / 2, y + (h - 5) * 0.78f);
    }
}

void DrawBaby(Canvas& c, float x, float feetY, float scale, const BabyPose& pose) {
    const float s = scale;
    const float sq = pose.squash;
    // P maps figure units to pixels. Negative y is upward from the feet, scaled by scale and also
    // by squash, so at scale 1 and squash 1 the head centre at -76 is 76 pixels above feetY.
    auto P = [&](float ux, float uy) { return Pt{x + ux * s, feetY + uy * s * sq}; };
    const Rgb skin{255, 212, 178};
    const Rgb skinShade{232, 164, 132};
    const Rgb suit{64, 132, 236};
    const Rgb suitDark{36, 84, 180};
    const Rgb bootie{250, 250, 255};
    const Rgb hair{150, 90, 40};
    const int f = pose.facing;
    // A front-facing baby (facing 0) takes the lean sign as +1, so its lean moves it right.
    const float lean = pose.lean * static_cast<float>(f == 0 ? 1 : f);

    // Each limb is a line with a round cap at its start point.
    auto limb = [&](Pt a, Pt b, float thick, Rgb col) {
        c.Line(a, b, thick * s, col);
        c.FillEllipse(a.x, a.y, thick * s / 2, thick * s / 2, col);
    };

    // Legs and booties.
    auto leg = [&](float hipX, float phase, Rgb col, bool back) {
        Pt hip = P(hipX + lean * 0.3f, -20);
        Pt foot;
        // Sitting spreads the foot to 2.6 times the hip offset and lowers the hip to -14. Jumping
        // keeps the feet under the hips, the front one 6 units ahead and the back one 4 behind.
        // Walking swings the foot by sin(phase): 2 units when facing front or 10 sideways.
        if (pose.sitting) {
            foot = P(hipX * 2.6f, -6);
            hip = P(hipX, -14);
        } else if (pose.jumping) {
            foot = P(hipX + static_cast<float>(f) * (back ? -4.0f : 6.0f), -9);
        } else {
            const float swing = std::sin(phase) * (f == 0 ? 2.0f : 10.0f);
            // The foot lifts only in a side view and only while cos(phase) is positive, up to 5
            // units.
            const float lift = std::max(0.0f, std::cos(phase)) * (f == 0 ? 0.0f : 5.0f);
            foot = P(hipX + swing * static_cast<float>(f == 0 ? 1 : f), -lift - 4);
        }
        limb(hip, foot, 11, col);
        // In a side view each bootie points the facing way; from the front each points away from
        // the centre, to its own side.
        const float dir = static_cast<float>(f == 0 ? (hipX < 0 ? -1 : 1) : f);
        c.FillEllipse(foot.x + dir * 3 * s, foot.y + 1 * s * sq, 8 * s, 5 * s * sq,
                      back ? Shade(bootie, 0.85f) : bootie);
    };
    // Facing front, the hips sit 8 units either side; in a side view they sit 3 units either way
    // along the facing direction. The back leg's phase is shifted by pi so the legs alternate.
    const float backHip = f == 0 ? -8.0f : 3.0f * static_cast<float>(-f);
    const float frontHip = f == 0 ? 8.0f : 3.0f * static_cast<float>(f);
    leg(backHip, pose.legPhase + kPi, suitDark, true);

    // Arms: the back arm first.
    auto arm = [&](float side, float phase, Rgb col, bool front) {
        const Pt shoulder = P(side * 14 + lean, -50);
        // The first matching pose sets the hand: sitting, then pointing (front arm only), then
        // lifted arms facing front (both arms), then a lifted front arm in a side view, then a
        // walking swing in a side view. Otherwise the hand hangs at 20 units out and 30 up.
        float hx = side * 20 + lean;
        float hy = -30;
        if (pose.sitting) {
            hx = side * 22;
            hy = -22;
        } else if (pose.pointing && front) {
            hx = static_cast<float>(f) * 34 + lean;
            hy = -54;
        } else if (pose.armLift > 0 && f == 0) {
            hx = side * (22 + 6 * pose.armLift) + lean;
            hy = -30 - 44 * pose.armLift;
        } else if (pose.armLift > 0 && front) {
            hx = static_cast<float>(f) * (18 + 12 * pose.armLift) + lean;
            hy = -30 - 40 * pose.armLift;
        } else if (f != 0) {
            hx = side * 4 + lean + std::sin(phase) * 10 * static_cast<float>(f);
            hy = -30;
        }
        const Pt hand = P(hx, hy);
        limb(shoulder, hand, 9, col);
        c.FillEllipse(hand.x, hand.y, 5.5f * s, 5.5f * s, skin);
    };
    // In a side view the side factor of 0.4 brings the shoulders to 5.6 units from the centre
    // line.
    const float backSide = f == 0 ? -1.0f : static_cast<float>(-f) * 0.4f;
    const float frontSide = f == 0 ? 1.0f : static_cast<float>(f) * 0.4f;
    // The back arm uses legPhase and the front arm legPhase + pi, so each arm swings opposite the
    // leg on its own side.
    arm(backSide, pose.legPhase, suitDark, false);

    // Body: a round onesie with a star.
    c.FillEllipse(P(lean, -36).x, P(lean, -36).y, 19 * s, 22 * s * sq,
                  VerticalGradient(P(0, -58).y, Shade(suit, 1.2f), P(0, -14).y, suitDark));
    {
        // The star's ten points alternate between radius 7 and 3, start straight up, and step by
        // pi/5, which makes five tips.
        const Pt star = P(lean + static_cast<float>(f) * 6, -38);
        std::vector<Pt> pts;
        for (int i = 0; i < 10; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float rr = (i % 2 == 0 ? 7.0f : 3.0f) * s;
            pts.push_back({star.x + rr * std::cos(a), star.y + rr * std::sin(a) * sq});
        }
        c.FillPolygon(pts, Rgb{255, 220, 60});
    }
    leg(frontHip, pose.legPhase, suit, false);
    arm(frontSide, pose.legPhase + kPi, suit, true);

    // Head.
    const Pt head = P(lean * 1.3f + static_cast<float>(f) * 2, -76);
    const float hr = 25 * s;
    // Facing front, both ears are drawn before the head so it covers their inner halves. In a side
    // view a single ear is drawn afterwards, 10 units toward the back of the head.
    if (f == 0) {
        c.FillEllipse(head.x - hr, head.y + 2 * s, 6 * s, 7 * s, skinShade);
        c.FillEllipse(head.x + hr, head.y + 2 * s, 6 * s, 7 * s, skinShade);
    }
    c.FillEllipse(head.x, head.y, hr, hr * sq,
                  VerticalGradient(head.y - hr, Shade(skin, 1.08f), head.y + hr, skinShade));
    if (f != 0) {
        c.FillEllipse(head.x - static_cast<float>(f) * 10 * s, head.y + 2 * s, 5 * s, 6 * s,
                      skinShade);
    }
    // Hair: a spiral curl on top of the head.
    {
        std::vector<Pt> curl;
        const Pt centre{head.x + 3 * s, head.y - hr - 3 * s};
        // The curl has 15 points turning 1.3 times around from 0.9 pi while the radius shrinks
        // from 6.5 to 1.5, squeezed to 80% vertically. A point on the scalp is put in front so the
        // stroke grows out of the head.
        for (int i = 0; i <= 14; ++i) {
            const float t = static_cast<float>(i) / 14;
            const float angle = kPi * 0.9f + t * 2.6f * kPi;
            const float radius = (6.5f - 5 * t) * s;
            curl.push_back(
                {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle) * 0.8f});
        }
        curl.insert(curl.begin(), Pt{head.x - 4 * s, head.y - hr + 3 * s});
        c.Stroke(curl, 2.6f * s, hair);
    }
    // Face.
    const float look = static_cast<float>(f) * 8 * s;
    const float eyeY = head.y - 1 * s;
    const float eyeGap = f == 0 ? 9 * s : 7 * s;
    for (int side = -1; side <= 1; side += 2) {
        const float ex = head.x + look + static_cast<float>(side) * eyeGap;
        // Closed eyes take priority over hurt crosses, which take priority over open eyes. Each
        // open eye gets a pupil and a highlight shifted the facing way. A blush is drawn beside
        // every eye in all three cases.
        if (pose.eyesClosed) {
            c.Stroke({{ex - 4 * s, eyeY}, {ex, eyeY + 2 * s}, {ex + 4 * s, eyeY}}, 1.6f * s,
                     Rgb{60, 30, 30});
        } else if (pose.hurt) {
            c.Line({ex - 3.5f * s, eyeY - 3.5f * s}, {ex + 3.5f * s, eyeY + 3.5f * s}, 1.8f * s,
                   Rgb{60, 30, 30});
            c.Line({ex - 3.5f * s, eyeY + 3.5f * s}, {ex + 3.5f * s, eyeY - 3.5f * s}, 1.8f * s,
                   Rgb{60, 30, 30});
        } else {
            c.FillEllipse(ex, eyeY, 4.8f * s, 6 * s * sq, Rgb{255, 255, 255});
            c.FillEllipse(ex + static_cast<float>(f) * 1.5f * s, eyeY + 0.8f * s, 3 * s,
                          3.8f * s * sq, Rgb{40, 30, 60});
            c.FillEllipse(ex + static_cast<float>(f) * 1.5f * s + 1 * s, eyeY - 0.8f * s, 1.1f * s,
                          1.1f * s, Rgb{255, 255, 255});
        }
        c.FillEllipse(ex + static_cast<float>(side) * 3 * s, eyeY + 9 * s, 4.5f * s, 3 * s,
                      Rgb{255, 140, 150}, 0.6f);
    }
    const float mx = head.x + look * 1.1f;
    const float my = head.y + 13 * s;
    // Hurt gives a small open round mouth; otherwise the mouth is a three-point smile.
    if (pose.hurt) {
        c.FillEllipse(mx, my, 3.5f * s, 3 * s, Rgb{120, 30, 40});
    } else {
        c.Stroke({{mx - 5 * s, my - 1 * s}, {mx, my + 2.5f * s}, {mx + 5 * s, my - 1 * s}},
                 1.8f * s, Rgb{150, 50, 60});
    }
}

} // namespace wobble::contentgen
