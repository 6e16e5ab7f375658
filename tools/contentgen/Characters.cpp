// Sprite sheets of the player and the enemies in data/bmp/.
#include "Art.h"
#include "Generators.h"
#include "Sheets.h"

#include <cmath>

namespace wobble::contentgen {

namespace {

constexpr float kPi = 3.14159265f;

// The player's frames: 52 x 68, feet on the bottom row.
constexpr int kBabyW = 52;
constexpr int kBabyH = 68;
constexpr float kBabyScale = 0.56f;

// Centres the figure horizontally; bob is subtracted from the y handed to DrawBaby, moving it up
// by bob pixels. With bob 0 that y is 68 - 1.12 - 1.5 = 65.38.
void Baby(Canvas& c, const BabyPose& pose, float bob = 0) {
    DrawBaby(c, kBabyW / 2.0f, kBabyH - 2 * kBabyScale - 1.5f - bob, kBabyScale, pose);
}

// Three puffs 5 pixels apart, the middle one raised 3 pixels; their radii cycle through 3, 4 and 5
// with the frame so the cloud churns, e.g. frame 1 gives 4, 5, 3.
void Dust(Canvas& c, float x, float y, int frame) {
    for (int i = 0; i < 3; ++i) {
        const float r = 3.0f + static_cast<float>((i + frame) % 3);
        c.FillEllipse(x + static_cast<float>(i) * 5, y - static_cast<float>(i % 2) * 3, r, r,
                      Rgb{230, 220, 200}, 0.9f);
    }
}

// Writes every player sheet into dir, which must end with a separator. Each SaveSheet call names a
// file and gives the frame size and frame count, and its lambda draws frame i on the canvas it is
// given.
void SaveBabySheets(const std::string& dir) {
    // Idle: frames 1 and 2 bob up by one pixel and frame 3 closes the eyes.
    SaveSheet(dir + "bebe_repos.bmp", kBabyW, kBabyH, 4, [](Canvas& c, int i) {
        BabyPose p;
        p.eyesClosed = i == 3;
        Baby(c, p, i == 1 || i == 2 ? 1.0f : 0.0f);
    });
    struct Walk {
        const char* name;
        int frames;
        float lean;
        float arm;
    };
    // Three gaits with their frame count, lean and arm lift; each is saved facing right as _d
    // (facing 1) and left as _g (facing -1).
    const Walk walks[] = {{"marche", 8, 1.5f, 0}, {"court", 8, 5, 0}, {"lent", 8, 0, 0.35f}};
    for (const Walk& w : walks) {
        for (const int facing : {1, -1}) {
            const std::string file = dir + "bebe_" + w.name + (facing == 1 ? "_d.bmp" : "_g.bmp");
            SaveSheet(file, kBabyW, kBabyH, w.frames, [&](Canvas& c, int i) {
                BabyPose p;
                p.facing = facing;
                // One full leg cycle spans the sheet: with 8 frames, frame 2 has phase π/2. The
                // bob, |sin| × 1.5, peaks at 1.5 pixels on frames 2 and 6, once per stride.
                p.legPhase = static_cast<float>(i) * 2 * kPi / static_cast<float>(w.frames);
                p.lean = w.lean;
                p.armLift = w.arm;
                Baby(c, p, std::abs(std::sin(p.legPhase)) * 1.5f);
            });
        }
    }
    // Jump, fall and crouch also get a facing 0 variant, saved with no side suffix.
    for (const int facing : {1, 0, -1}) {
        const std::string suffix = facing == 1 ? "_d.bmp" : facing == -1 ? "_g.bmp" : ".bmp";
        SaveSheet(dir + "bebe_saut" + suffix, kBabyW, kBabyH, 2, [&](Canvas& c, int i) {
            BabyPose p;
            p.facing = facing;
            p.jumping = true;
            // Arms rise from 0.8 on frame 0 to 1.0 on frame 1; both frames are lifted 3 pixels.
            p.armLift = 0.8f + 0.2f * static_cast<float>(i);
            Baby(c, p, 3);
        });
        SaveSheet(dir + "bebe_chute" + suffix, kBabyW, kBabyH, 2, [&](Canvas& c, int i) {
            BabyPose p;
            p.facing = facing;
            // Arms and legs swap positions between the two frames.
            p.armLift = i == 0 ? 1.0f : 0.7f;
            p.legPhase = i == 0 ? 0.6f : -0.6f;
            p.hurt = false;
            Baby(c, p, 1);
        });
        // Crouched low, crawling on the spot or toward `facing`.
        SaveSheet(dir + "bebe_baisse" + suffix, kBabyW, kBabyH, 4, [&](Canvas& c, int i) {
            BabyPose p;
            p.facing = facing;
            p.jumping = true;
            p.squash = 0.7f;
            p.lean = 4;
            p.armLift = 0.15f;
            // Steps of π/2 give four frames per crawl cycle, bobbing about 0, 1, 0, 1 pixel;
            // facing 0 keeps phase and bob at 0, so its four frames are identical.
            p.legPhase = facing == 0 ? 0 : static_cast<float>(i) * kPi / 2;
            Baby(c, p, facing == 0 ? 0 : std::abs(std::sin(p.legPhase)));
        });
    }
    for (const int facing : {1, -1}) {
        // Skid: the dust is drawn before the figure so the figure covers it, at x 4 when facing 1
        // and x 38 when facing -1; the lean is negative, against the direction of the gait leans.
        SaveSheet(dir + (facing == 1 ? "bebe_derape_d.bmp" : "bebe_derape_g.bmp"), kBabyW, kBabyH,
                  2, [&](Canvas& c, int i) {
                      // Turning toward `facing` while still sliding the other way.
                      Dust(c, facing == 1 ? 4.0f : 38.0f, kBabyH - 5.0f, i);
                      BabyPose p;
                      p.facing = facing;
                      p.lean = -4;
                      p.legPhase = kPi / 2;
                      p.armLift = 0.5f;
                      Baby(c, p);
                  });
    }
    // Death: three stars orbit an ellipse centred at (26, 10) with radii 16 and 4, spaced 120°
    // apart and advancing 30° per frame, so after four frames the pattern is back where it began
    // and the sheet loops without a jump.
    SaveSheet(dir + "bebe_mort.bmp", kBabyW, kBabyH, 4, [](Canvas& c, int i) {
        BabyPose p;
        p.hurt = true;
        p.squash = 0.8f;
        Baby(c, p);
        for (int k = 0; k < 3; ++k) {
            const float a = static_cast<float>(i) * kPi / 6 + static_cast<float>(k) * 2 * kPi / 3;
            const float sx = 26 + 16 * std::cos(a);
            const float sy = 10 + 4 * std::sin(a);
            std::vector<Pt> star;
            // Ten points alternating radius 4.5 and 2 every 36°, starting straight up, make a
            // five-pointed star.
            for (int j = 0; j < 10; ++j) {
                const float t = -kPi / 2 + static_cast<float>(j) * kPi / 5;
                const float r = j % 2 == 0 ? 4.5f : 2.0f;
                star.push_back({sx + r * std::cos(t), sy + r * std::sin(t)});
            }
            c.FillPolygon(star, Rgb{255, 230, 60});
        }
    });
}

// Grumpf: a grumpy green slime that walks and bites.
void DrawGrumpf(Canvas& c, int frame, int facing, bool angry, bool dead) {
    // Anger only recolours the body; dark, 60% of the body colour, shades the blob and fills the
    // spikes.
    const Rgb body = angry ? Rgb{230, 90, 70} : Rgb{110, 200, 80};
    const Rgb dark = Shade(body, 0.6f);
    // Dead: a flat puddle with two crossed-line eyes and nothing else.
    if (dead) {
        c.FillEllipse(24, 36, 22, 5, VerticalGradient(30, body, 41, dark));
        c.Line({14, 33}, {18, 37}, 1.5f, Rgb{30, 30, 30});
        c.Line({18, 33}, {14, 37}, 1.5f, Rgb{30, 30, 30});
        c.Line({30, 33}, {34, 37}, 1.5f, Rgb{30, 30, 30});
        c.Line({34, 33}, {30, 37}, 1.5f, Rgb{30, 30, 30});
        return;
    }
    // Odd frames widen the blob by 2.5 on each side and lower its top by 2.5, a squash between
    // hops.
    const float squish = frame % 2 == 0 ? 0.0f : 2.5f;
    const float f = static_cast<float>(facing);
    std::vector<Pt> blob;
    // Upper half ellipse: t runs from π to 2π, so points go from the left base (x 4 - squish) over
    // the top to the right base (x 44 + squish), all at or above y 38; wobble shifts each point's
    // height by up to 1.5 and changes with the frame. The two points at y 39 close a flat base one
    // pixel lower.
    for (int i = 0; i <= 24; ++i) {
        const float t = kPi + static_cast<float>(i) * kPi / 24;
        const float wobble =
            1.5f * std::sin(static_cast<float>(i) * 1.7f + static_cast<float>(frame));
        blob.push_back(
            {24 + (20 + squish) * std::cos(t), 38 + (26 - squish + wobble) * std::sin(t)});
    }
    blob.push_back({44 + squish, 39});
    blob.push_back({4 - squish, 39});
    c.FillPolygon(blob, VerticalGradient(12, Shade(body, 1.25f), 40, dark));
    // Spikes on the back.
    for (int k = 0; k < 3; ++k) {
        // Spikes sit behind the eyes, each 7 pixels further back and 3 lower along the curve, with
        // tips leaning 3 pixels backward.
        const float bx = 24 - f * (4 + static_cast<float>(k) * 7);
        const float by = 14 + squish + static_cast<float>(k) * 3;
        c.FillPolygon({{bx - 4, by + 3}, {bx - f * 3, by - 6}, {bx + 4, by + 3}}, dark);
    }
    // Eyes sit 8 pixels toward the facing side with pupils nudged 1.5 further that way; the brows
    // slope down toward the middle, and the mouth triangle carries two white fangs.
    const float ex = 24 + f * 8;
    const float ey = 24 + squish;
    c.FillEllipse(ex - 5, ey, 4.5f, 5.5f, Rgb{255, 255, 255});
    c.FillEllipse(ex + 5, ey, 4.5f, 5.5f, Rgb{255, 255, 255});
    c.FillEllipse(ex - 5 + f * 1.5f, ey + 1, 2.2f, 2.8f, Rgb{20, 10, 10});
    c.FillEllipse(ex + 5 + f * 1.5f, ey + 1, 2.2f, 2.8f, Rgb{20, 10, 10});
    c.Line({ex - 10, ey - 7}, {ex - 2, ey - 4}, 2.2f, Rgb{30, 40, 20});
    c.Line({ex + 10, ey - 7}, {ex + 2, ey - 4}, 2.2f, Rgb{30, 40, 20});
    c.FillPolygon({{ex - 6, ey + 8}, {ex + 6, ey + 8}, {ex, ey + 11}}, Rgb{90, 20, 30});
    c.FillPolygon({{ex - 4, ey + 8}, {ex - 2, ey + 8}, {ex - 3, ey + 10}}, Rgb{255, 255, 255});
    c.FillPolygon({{ex + 2, ey + 8}, {ex + 4, ey + 8}, {ex + 3, ey + 10}}, Rgb{255, 255, 255});
}

// Pikou: a beetle carrying a little cannon on its back; it shoots thorns.
void DrawPikou(Canvas& c, int frame, int facing, bool dead) {
    const float f = static_cast<float>(facing);
    const Rgb shell{200, 70, 200};
    if (dead) {
        c.FillEllipse(24, 36, 18, 7, VerticalGradient(28, shell, 44, Shade(shell, 0.5f)));
        for (int k = 0; k < 3; ++k) {
            c.Line({14 + static_cast<float>(k) * 10, 30}, {12 + static_cast<float>(k) * 10, 24}, 2,
                   Rgb{40, 30, 40});
        }
        return;
    }
    // Legs are drawn before the shell so it hides their tops; each leg is a quarter cycle ahead of
    // the previous one, so the feet swing in a ripple.
    for (int k = 0; k < 3; ++k) {
        const float phase = static_cast<float>(frame + k) * kPi / 2;
        const float lx = 14 + static_cast<float>(k) * 10;
        c.Line({lx, 34}, {lx + std::sin(phase) * 4, 43}, 3, Rgb{40, 30, 40});
    }
    c.FillEllipse(24, 30, 18, 12, VerticalGradient(18, Shade(shell, 1.3f), 42, Shade(shell, 0.6f)));
    c.Line({24, 19}, {24, 41}, 1.5f, Shade(shell, 0.5f));
    c.FillEllipse(18, 27, 3, 2, Rgb{255, 255, 255}, 0.5f);
    // Cannon.
    const float base = 24 - f * 2;
    // The cannon sits 2 pixels behind centre and its barrel rises 15 pixels toward the facing
    // side, ending in a dark bore.
    c.FillEllipse(base, 19, 7, 6, Rgb{90, 90, 110});
    c.Line({base, 17}, {base + f * 15, 13}, 6, Rgb{70, 70, 90});
    c.FillEllipse(base + f * 15, 13, 3.5f, 3.5f, Rgb{40, 40, 50});
    // Head.
    const float hx = 24 + f * 18;
    // The head sticks out 18 pixels ahead of centre, with a yellow eye and an antenna.
    c.FillEllipse(hx, 33, 8, 7, Rgb{70, 40, 80});
    c.FillEllipse(hx + f * 2, 31, 2.5f, 2.5f, Rgb{255, 240, 80});
    c.Line({hx, 27}, {hx + f * 4, 20}, 1.5f, Rgb{40, 30, 40});
}

// Blindo: an armoured digger in a steel shell; blasts bounce off it.
void DrawBlindo(Canvas& c, int frame, int facing, bool dead) {
    const float f = static_cast<float>(facing);
    const Rgb steel{150, 160, 180};
    if (dead) {
        c.FillEllipse(28, 32, 22, 10, VerticalGradient(22, steel, 42, Shade(steel, 0.5f)));
        c.FillEllipse(28, 40, 24, 3, Rgb{60, 50, 40});
        return;
    }
    // Four feet, each half a cycle from its neighbour; a foot lifts only while cos(phase) is
    // positive, at most 2 pixels, and otherwise rests at y 37.
    for (int k = 0; k < 4; ++k) {
        const float phase = static_cast<float>(frame) * kPi / 2 + static_cast<float>(k) * kPi;
        const float lx = 14 + static_cast<float>(k) * 9;
        c.FillEllipse(lx + std::sin(phase) * 2, 37 - std::max(0.0f, std::cos(phase)) * 2, 4, 3,
                      Rgb{110, 80, 60});
    }
    c.FillEllipse(28, 26, 24, 15,
                  VerticalGradient(10, Shade(steel, 1.35f), 40, Shade(steel, 0.55f)));
    // Five bands 8 pixels apart; each step out from the middle starts 1.5 pixels lower to follow
    // the dome, and each band has a small highlight.
    for (int k = -2; k <= 2; ++k) {
        const float bx = 28 + static_cast<float>(k) * 8;
        c.Line({bx, 13 + std::abs(static_cast<float>(k)) * 1.5f}, {bx, 39}, 1.5f,
               Shade(steel, 0.5f));
        c.FillEllipse(bx + 3, 22, 1.3f, 1.3f, Rgb{230, 235, 255});
    }
    const float hx = 28 + f * 24;
    c.FillEllipse(hx, 31, 9, 7, Rgb{180, 130, 100});
    c.FillEllipse(hx + f * 7, 32, 3.5f, 3, Rgb{90, 50, 50});
    c.FillEllipse(hx + f * 1, 28, 2.3f, 2.3f, Rgb{20, 10, 10});
    c.Line({hx - f * 3, 25}, {hx + f * 4, 26}, 2, Rgb{60, 40, 30});
}

// Zinzin: an ice wasp that hovers on fast wings and spits thorns.
void DrawZinzin(Canvas& c, int frame, int facing, bool dead) {
    const float f = static_cast<float>(facing);
    const Rgb body{250, 200, 60};
    if (dead) {
        c.FillEllipse(22, 34, 16, 5, VerticalGradient(29, body, 39, Shade(body, 0.5f)));
        c.Line({14, 31}, {18, 35}, 1.5f, Rgb{30, 30, 30});
        c.Line({18, 31}, {14, 35}, 1.5f, Rgb{30, 30, 30});
        return;
    }
    // Wings are drawn before the body so it covers their roots; even frames raise them 3 pixels
    // and flatten them by 2, odd frames lower and fatten them, both at 0.75 opacity.
    const float flap = frame % 2 == 0 ? -6.0f : 2.0f;
    c.FillEllipse(22 - f * 4, 12 + flap / 2, 9, 6 + flap / 3, Rgb{200, 240, 255}, 0.75f);
    c.FillEllipse(22 + f * 2, 11 + flap / 2, 8, 5 + flap / 3, Rgb{220, 250, 255}, 0.75f);
    c.FillEllipse(22 - f * 6, 24, 12, 9, VerticalGradient(15, Shade(body, 1.2f), 33, body));
    // Three dark stripes on the rear part of the body, then a stinger triangle at its tip.
    for (int k = 0; k < 3; ++k) {
        const float sx = 22 - f * (12 - static_cast<float>(k) * 6);
        c.Line({sx, 16}, {sx, 32}, 2.5f, Rgb{40, 30, 40});
    }
    c.FillPolygon({{22 - f * 17, 22}, {22 - f * 24, 26}, {22 - f * 17, 28}}, Rgb{40, 30, 40});
    c.FillEllipse(22 + f * 9, 22, 8, 8, Rgb{90, 200, 255});
    c.FillEllipse(22 + f * 12, 20, 3, 3.5f, Rgb{255, 255, 255});
    c.FillEllipse(22 + f * 13, 20.5f, 1.5f, 2, Rgb{20, 10, 10});
    c.Line({22 + f * 8, 15}, {22 + f * 12, 8}, 1.2f, Rgb{40, 30, 40});
}

// Bombardo: a snow cannon on skis that lobs snowballs over walls.
void DrawBombardo(Canvas& c, int frame, int facing, bool dead) {
    const float f = static_cast<float>(facing);
    const Rgb metal{110, 120, 150};
    // The skis are drawn before the dead check, so the dead sprite keeps them.
    c.FillRoundRect(4, 40, 44, 4, 2, Rgb{150, 60, 40});
    if (dead) {
        c.FillEllipse(26, 34, 18, 7, VerticalGradient(27, metal, 41, Shade(metal, 0.5f)));
        return;
    }
    // Frame 0 pulls the muzzle 2 pixels back toward the body, as a recoil.
    const float recoil = frame == 0 ? -2.0f : 0.0f;
    c.FillEllipse(26, 30, 16, 11, VerticalGradient(19, Shade(metal, 1.3f), 41, Shade(metal, 0.6f)));
    const Pt muzzle{26 + f * (18 + recoil), 10};
    // The barrel is an 11-pixel line from the body to the muzzle, capped by a dark bore holding a
    // light round load.
    c.Line({26, 26}, muzzle, 11, Shade(metal, 0.8f));
    c.FillEllipse(muzzle.x, muzzle.y, 6, 6, Rgb{40, 40, 60});
    c.FillEllipse(muzzle.x, muzzle.y, 3.5f, 3.5f, Rgb{240, 245, 255});
    c.FillEllipse(26 - f * 6, 30, 3, 3, Rgb{255, 90, 60});
    c.FillEllipse(26 - f * 6, 30, 1.5f, 1.5f, Rgb{255, 240, 200});
}

// The Yeti: the mountain's huge white guardian; angry, it turns red-eyed and runs.
void DrawYeti(Canvas& c, int frame, int facing, bool angry, bool dead) {
    const float f = static_cast<float>(facing);
    const Rgb fur{235, 240, 250};
    const Rgb skin = angry ? Rgb{120, 150, 220} : Rgb{90, 120, 190};
    if (dead) {
        c.FillEllipse(48, 82, 44, 12, VerticalGradient(70, fur, 94, Shade(fur, 0.6f)));
        c.FillEllipse(48 + f * 30, 80, 12, 9, skin);
        return;
    }
    // Odd frames spread the legs 3 pixels apart each way for a stride; the legs come first so the
    // body overlaps them.
    const float step = frame % 2 == 0 ? 0.0f : 3.0f;
    c.FillRoundRect(24 - step, 70, 18, 24, 8, Shade(fur, 0.8f));
    c.FillRoundRect(54 + step, 70, 18, 24, 8, Shade(fur, 0.8f));
    c.FillEllipse(48, 52, 34, 30, VerticalGradient(20, fur, 82, Shade(fur, 0.75f)));
    // Fourteen tufts every π/7 around the body's edge break up its outline.
    for (int k = 0; k < 14; ++k) {
        const float a = static_cast<float>(k) * kPi / 7;
        c.FillEllipse(48 + 32 * std::cos(a), 52 + 28 * std::sin(a), 5, 5, fur);
    }
    // When angry the arm is raised 14 pixels on every frame; when calm it drops 4 pixels on odd
    // frames.
    const float armLift = angry ? -14.0f : static_cast<float>(frame % 2) * 4;
    c.FillRoundRect(48 + f * 28 - 8, 40 + armLift, 16, 34, 8, Shade(fur, 0.9f));
    c.FillEllipse(48 + f * 10, 30, 22, 18, fur);
    c.FillEllipse(48 + f * 16, 34, 15, 12, skin);
    const Rgb eye = angry ? Rgb{255, 60, 40} : Rgb{255, 255, 255};
    c.FillEllipse(48 + f * 10, 30, 4, 4, eye);
    c.FillEllipse(48 + f * 22, 30, 4, 4, eye);
    c.FillEllipse(48 + f * 11, 31, 2, 2, Rgb{20, 10, 30});
    c.FillEllipse(48 + f * 23, 31, 2, 2, Rgb{20, 10, 30});
    // Anger lowers the outer end of each brow by 2 pixels.
    c.Line({48 + f * 5, 23 + (angry ? 2.0f : 0.0f)}, {48 + f * 14, 25}, 2.5f, Shade(skin, 0.5f));
    c.Line({48 + f * 27, 23 + (angry ? 2.0f : 0.0f)}, {48 + f * 19, 25}, 2.5f, Shade(skin, 0.5f));
    c.FillRoundRect(48 + f * 16 - 8, 39, 16, 5, 2, Rgb{60, 20, 40});
    c.FillPolygon({{48 + f * 12, 39}, {48 + f * 14, 39}, {48 + f * 13, 43}}, Rgb{255, 255, 255});
    c.FillPolygon({{48 + f * 18, 39}, {48 + f * 20, 39}, {48 + f * 19, 43}}, Rgb{255, 255, 255});
}

// Every living enemy is saved facing right (_d) and left (_g) at the frame size its drawing is
// laid out for; each dead sprite is a single frame drawn facing 1 only.
void SaveEnemySheets(const std::string& dir) {
    for (const int facing : {1, -1}) {
        const std::string side = facing == 1 ? "_d.bmp" : "_g.bmp";
        SaveSheet(dir + "grumpf" + side, 48, 40, 4,
                  [&](Canvas& c, int i) { DrawGrumpf(c, i, facing, false, false); });
        SaveSheet(dir + "grumpf_colere" + side, 48, 40, 4,
                  [&](Canvas& c, int i) { DrawGrumpf(c, i, facing, true, false); });
        SaveSheet(dir + "pikou" + side, 48, 44, 4,
                  [&](Canvas& c, int i) { DrawPikou(c, i, facing, false); });
        SaveSheet(dir + "blindo" + side, 56, 42, 4,
                  [&](Canvas& c, int i) { DrawBlindo(c, i, facing, false); });
        SaveSheet(dir + "zinzin" + side, 44, 40, 4,
                  [&](Canvas& c, int i) { DrawZinzin(c, i, facing, false); });
        SaveSheet(dir + "bombardo" + side, 52, 44, 2,
                  [&](Canvas& c, int i) { DrawBombardo(c, i, facing, false); });
        SaveSheet(dir + "yeti" + side, 96, 96, 2,
                  [&](Canvas& c, int i) { DrawYeti(c, i, facing, false, false); });
        SaveSheet(dir + "yeti_colere" + side, 96, 96, 2,
                  [&](Canvas& c, int i) { DrawYeti(c, i, facing, true, false); });
    }
    SaveSheet(dir + "zinzin_mort.bmp", 44, 40, 1,
              [](Canvas& c, int) { DrawZinzin(c, 0, 1, true); });
    SaveSheet(dir + "bombardo_mort.bmp", 52, 44, 1,
              [](Canvas& c, int) { DrawBombardo(c, 0, 1, true); });
    SaveSheet(dir + "yeti_mort.bmp", 96, 96, 1,
              [](Canvas& c, int) { DrawYeti(c, 0, 1, false, true); });
    SaveSheet(dir + "grumpf_mort.bmp", 48, 40, 1,
              [](Canvas& c, int) { DrawGrumpf(c, 0, 1, false, true); });
    SaveSheet(dir + "pikou_mort.bmp", 48, 44, 1, [](Canvas& c, int) { DrawPikou(c, 0, 1, true); });
    SaveSheet(dir + "blindo_mort.bmp", 56, 42, 1,
              [](Canvas& c, int) { DrawBlindo(c, 0, 1, true); });
}

} // namespace

// Sheets go into the bmp folder under the output root; dir keeps its trailing slash so the file
// names are appended directly.
void MakeCharacters(const Folders& f) {
    const std::string dir = f.out + "/bmp/";
    SaveBabySheets(dir);
    SaveEnemySheets(dir);
}

} // namespace wobble::contentgen
