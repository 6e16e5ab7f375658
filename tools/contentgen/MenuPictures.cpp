// The pictures of the menu screens in data/mnu/.
#include "Art.h"
#include "Generators.h"

#include <cmath>

namespace wobble::contentgen {

namespace {

// Single-precision π, used for the leg phase of the intro walk.
constexpr float kPi = 3.14159265f;

// x, y, w and h are handed to BackdropUnder, so they choose which part of the menu backdrop the
// button picture carries as its background; textSize goes to DrawButton.
struct ButtonSpec {
    const char* name;
    const char* caption;
    int x, y, w, h;
    Rgb colour;
    int textSize;
};

// Writes three files per spec from the prefixes: "Jouer" gives Jouer.bmp, HJouer.bmp and
// DJouer.bmp. Each is saved with ToBitmap, not keyed, because the backdrop is already baked in.
void SaveButtons(const std::string& dir, const ButtonSpec& b) {
    const PanelState states[3] = {PanelState::Normal, PanelState::Hover, PanelState::Down};
    const char* prefixes[3] = {"", "H", "D"};
    for (int i = 0; i < 3; ++i) {
        Canvas c = BackdropUnder(b.x, b.y, b.w, b.h);
        DrawButton(c, 0, 0, static_cast<float>(b.w), static_cast<float>(b.h), b.caption, states[i],
                   b.colour, b.textSize);
        c.ToBitmap().SaveBmp(dir + prefixes[i] + b.name + ".bmp");
    }
}

// Same pattern as the buttons: the backdrop piece at (x, y, w, h) is drawn under the banner and
// saved unkeyed.
void SaveBanner(const std::string& path, int x, int y, int w, int h, const std::string& caption,
                const std::string& subtitle, int size) {
    Canvas c = BackdropUnder(x, y, w, h);
    DrawBanner(c, 0, 0, static_cast<float>(w), static_cast<float>(h), caption, subtitle, size);
    c.ToBitmap().SaveBmp(path);
}

void SaveCursor(const std::string& path) {
    // The arrow's left edge, column 0 from row 0 to 25, also serves as the edit-box caret.
    Canvas c(32, 32);
    // The outer arrow is filled first in dark ink; the inner polygon, inset by about 2 px, is
    // filled over it with a gradient, leaving a dark outline.
    const std::vector<Pt> arrow = {{0, 0},      {0, 26},        {6.5f, 20}, {11, 30},
                                   {15, 28.5f}, {10.5f, 18.5f}, {19, 18.5f}};
    c.FillPolygon(arrow, Rgb{20, 10, 40});
    const std::vector<Pt> inner = {{1.8f, 4},      {1.8f, 21.5f}, {7, 16.5f},    {11.6f, 26.5f},
                                   {13.2f, 25.8f}, {8.6f, 16.2f}, {14.8f, 16.2f}};
    c.FillPolygon(inner, VerticalGradient(2, Rgb{255, 255, 255}, 26, Rgb{255, 200, 90}));
    Bitmap b = c.ToKeyed(kKey);
    // Overwrites 26 pixels, rows 0 to 25 of column 0, with the outline colour after keying, so
    // that column is solid whatever the polygon edge left there.
    for (int y = 0; y < 26; ++y) {
        b.Set(0, y, Rgb{20, 10, 40});
    }
    b.SaveBmp(path);
}

void SaveEditBox(const std::string& path, int w, int h, bool highlighted) {
    // The canvas starts filled with the border colour; the inner rectangle, inset 2 px, leaves
    // that 2 px frame showing.
    Canvas c(w, h, Rgb{30, 16, 60});
    c.FillRect(2, 2, static_cast<float>(w - 4), static_cast<float>(h - 4),
               VerticalGradient(0, highlighted ? Rgb{255, 250, 220} : Rgb{228, 226, 246},
                                static_cast<float>(h),
                                highlighted ? Rgb{255, 226, 150} : Rgb{196, 192, 230}));
    // A 2-row band along the top of the field, passed 0.6 as its last argument.
    c.FillRect(2, 2, static_cast<float>(w - 4), 2, Rgb{120, 100, 160}, 0.6f);
    // Only the highlighted box gets 1 px lines along its top and bottom rows.
    if (highlighted) {
        c.FillRect(0, 0, static_cast<float>(w), 1, Rgb{255, 200, 60});
        c.FillRect(0, static_cast<float>(h - 1), static_cast<float>(w), 1, Rgb{255, 200, 60});
    }
    c.ToBitmap().SaveBmp(path);
}

void SaveCheck(const std::string& path, int x, int y, const std::string& caption, bool selected) {
    // Always 150×25, taken from the backdrop at (x, y); the tick box spans 4..21, and the caption
    // starts at x 28, to its right.
    Canvas c = BackdropUnder(x, y, 150, 25);
    c.FillRoundRect(1, 1, 148, 23, 8, selected ? Rgb{255, 220, 120} : Rgb{60, 40, 110}, 0.9f);
    c.FillRoundRect(4, 4, 17, 17, 4, Rgb{30, 16, 60});
    c.FillRoundRect(6, 6, 13, 13, 3, Rgb{250, 250, 255});
    if (selected) {
        // The tick is drawn only for the selected variant.
        c.Stroke({{8, 12.5f}, {11.5f, 16.5f}, {18, 6.5f}}, 3, Rgb{40, 160, 60});
    }
    TextStyle t;
    t.size = 14;
    // The selected panel is light, so its caption is dark with a light outline; the unselected
    // panel is dark, so its caption is white with a dark outline.
    t.top = selected ? Rgb{60, 20, 10} : Rgb{255, 255, 255};
    t.bottom = t.top;
    t.outline = selected ? Rgb{255, 240, 200} : Rgb{20, 10, 40};
    t.outlineWidth = 1;
    c.Text(t, caption, 28, 3);
    c.ToBitmap().SaveBmp(path);
}

void SaveBabyPortrait(const std::string& path, const BabyPose& pose) {
    // The backdrop piece comes from (0, 200); the shadow ellipse sits under the feet at y 250, the
    // same point DrawBaby is given.
    Canvas c = BackdropUnder(0, 200, 173, 257);
    c.FillEllipse(86, 250, 62, 8, Rgb{10, 5, 30}, 0.35f);
    // The baby is drawn on its own canvas, so the keying and ink outline from ToKeyed apply to the
    // figure only and not to the backdrop.
    Canvas baby(173, 257);
    DrawBaby(baby, 86, 250, 2.2f, pose);
    const Rgb ink = kInk;
    // Canvas built from the keyed bitmap, so its pixels can be read back with Get.
    Canvas outlined(baby.ToKeyed(kKey, &ink));
    // Re-key: the keyed picture's background becomes uncovered before drawing over the sky.
    for (int y = 0; y < 257; ++y) {
        for (int x = 0; x < 173; ++x) {
            if (!(outlined.Get(x, y) == kKey)) {
                // Blend with weight 1.0 copies each non-key pixel; key pixels are skipped, so the
                // backdrop shows through.
                c.Blend(x, y, outlined.Get(x, y), 1.0f);
            }
        }
    }
    c.ToBitmap().SaveBmp(path);
}

void SaveIntroSheets(const std::string& dir) {
    // Fifteen walking frames, 200 x 300 each, eight to a sheet (4 across, 2 down); the child walks
    // to the left over the part of the backdrop that is the same along every row.
    for (int sheet = 0; sheet < 2; ++sheet) {
        Canvas c(800, 600, Rgb{});
        for (int k = 0; k < 8; ++k) {
            // Runs 0 to 15 across the two sheets; frame % 15 below maps cell 15 back to phase 0,
            // the pose of cell 0.
            const int frame = sheet * 8 + k;
            // Cell k goes to column k % 4 and row k / 4. Example: k = 5 lands at (200, 300).
            const int fx = (k % 4) * 200;
            const int fy = (k / 4) * 300;
            // Every cell takes the same backdrop strip, from (0, 299).
            Canvas cell = BackdropUnder(0, 299, 200, 300);
            cell.FillEllipse(100, 290, 56, 7, Rgb{10, 30, 10}, 0.35f);
            Canvas baby(200, 300);
            BabyPose pose;
            pose.facing = -1;
            // One stride cycle takes 7.5 frames: frame 3 gives 3·2π/7.5 = 0.8π.
            pose.legPhase = static_cast<float>(frame % 15) * 2 * kPi / 7.5f;
            pose.lean = 2;
            // The feet rise by |sin(legPhase)|·4, so the body bobs between y 287 and 291.
            DrawBaby(baby, 100, 291 - std::abs(std::sin(pose.legPhase)) * 4, 2.6f, pose);
            const Rgb ink = kInk;
            const Bitmap keyed = baby.ToKeyed(kKey, &ink);
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 200; ++x) {
                    if (!(keyed.Get(x, y) == kKey)) {
                        cell.Blend(x, y, keyed.Get(x, y), 1.0f);
                    }
                }
            }
            // The finished cell is copied into its slot on the 800×600 sheet.
            c.Draw(cell, fx, fy);
        }
        c.ToBitmap().SaveBmp(dir + (sheet == 0 ? "BebeIntroMarcheU.bmp" : "BebeIntroMarcheD.bmp"));
    }
}

void SaveLogo(const std::string& path) {
    // "WobbleWick": each letter bobs on its own, in candy colours.
    // Keyed corners: the logo is shown over the sky of the intro and the main menu's backdrop.
    Canvas c(644, 122);
    // Three stacked rounded plates: a dark one offset to (4, 8) as a shadow, a gold one at (0, 2),
    // and a violet one inset to (6, 8).
    c.FillRoundRect(4, 8, 636, 110, 30, Rgb{40, 22, 70});
    c.FillRoundRect(0, 2, 636, 110, 30,
                    VerticalGradient(0, Rgb{255, 226, 120}, 112, Rgb{214, 120, 30}));
    c.FillRoundRect(6, 8, 624, 98, 26,
                    VerticalGradient(0, Rgb{110, 60, 200}, 110, Rgb{50, 20, 110}));
    const std::string word = "WobbleWick";
    const Rgb colours[5] = {
        {255, 110, 110}, {255, 200, 70}, {120, 230, 120}, {110, 200, 255}, {230, 140, 255}};
    TextStyle t;
    t.size = 72;
    t.outline = Rgb{40, 10, 40};
    t.outlineWidth = 4;
    t.shadow = Rgb{15, 5, 25};
    t.shadowOffset = 4;
    int total = 0;
    // Sums each letter's width less 6, the same step used when placing the letters, so total is
    // the width of the whole row.
    for (const char ch : word) {
        total += Canvas::MeasureText(t, std::string(1, ch)).first - 6;
    }
    // Centres the row in the 636-wide plate.
    float x = (636.0f - static_cast<float>(total)) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        // The ten letters cycle through the five colours, so each colour is used twice; top and
        // bottom are a lighter (1.45) and darker (0.8) shade of it.
        const Rgb col = colours[i % 5];
        t.top = Shade(col, 1.45f);
        t.bottom = Shade(col, 0.8f);
        // Each letter is raised or lowered by up to 7 px. Example: i = 1 gives sin(1.3)·7 ≈ 6.7.
        const float bob = std::sin(static_cast<float>(i) * 1.3f) * 7;
        const std::string letter(1, word[i]);
        c.Text(t, letter, x, 6 + bob);
        // Advancing by width − 6 makes neighbouring letters overlap by 6 px.
        x += static_cast<float>(Canvas::MeasureText(t, letter).first - 6);
    }
    c.ToKeyed(kKey).SaveBmp(path);
}

void SaveStudio(const std::string& path) {
    // A 400×200 piece of the backdrop from (200, 50), so x 200 in the TextCentred calls is its
    // horizontal middle.
    Canvas c = BackdropUnder(200, 50, 400, 200);
    c.FillEllipse(200, 95, 150, 70, Rgb{255, 220, 140}, 0.12f);
    TextStyle big;
    big.size = 86;
    // The font is given by file name; both texts use serif bold faces.
    big.font = "DejaVuSerif-Bold.ttf";
    big.top = Rgb{255, 255, 255};
    big.bottom = Rgb{150, 210, 255};
    big.outline = Rgb{20, 20, 70};
    big.outlineWidth = 4;
    big.shadow = Rgb{10, 5, 30};
    big.shadowOffset = 5;
    c.TextCentred(big, "VEXO", 200, 88);
    TextStyle small;
    small.size = 28;
    small.font = "DejaVuSerif-BoldItalic.ttf";
    small.top = Rgb{255, 230, 150};
    small.bottom = Rgb{255, 170, 60};
    small.outline = Rgb{40, 20, 10};
    small.outlineWidth = 2;
    c.TextCentred(small, "présente", 200, 160);
    c.ToBitmap().SaveBmp(path);
}

void SaveCredits(const std::string& path) {
    // A self-framed card: it floats up and down over the backdrop.
    Canvas c(292, 408, Rgb{30, 16, 60});
    c.FillRect(3, 3, 286, 402, VerticalGradient(0, Rgb{255, 214, 110}, 408, Rgb{210, 120, 40}));
    c.FillRect(8, 8, 276, 392, VerticalGradient(0, Rgb{86, 46, 170}, 408, Rgb{40, 18, 96}));
    TextStyle head;
    head.size = 34;
    head.top = Rgb{255, 250, 190};
    head.bottom = Rgb{255, 160, 40};
    head.outline = Rgb{60, 20, 10};
    head.outlineWidth = 3;
    c.TextCentred(head, "Crédits", 146, 40);
    TextStyle role;
    role.size = 15;
    role.top = Rgb{255, 210, 120};
    role.bottom = role.top;
    role.outline = Rgb{20, 10, 40};
    role.outlineWidth = 1;
    // Copies role, so the names keep its outline, and only the size and colours change.
    TextStyle who = role;
    who.size = 17;
    who.top = Rgb{255, 255, 255};
    who.bottom = Rgb{200, 220, 255};
    const char* lines[][2] = {{"Conception", "L'équipe WobbleWick"},
                              {"Programmation", "Les développeurs VEXO"},
                              {"Graphismes", "Dessinés par le programme"},
                              {"Musique et sons", "Synthèse maison"},
                              {"Essais", "Bébé en personne"}};
    // Each entry takes 56 px, with the name 22 px below its role: roles at y 92, 148, 204, 260 and
    // 316, the last name at 338, and the closing line at 382.
    float y = 92;
    for (const auto& line : lines) {
        c.TextCentred(role, line[0], 146, y);
        c.TextCentred(who, line[1], 146, y + 22);
        y += 56;
    }
    c.TextCentred(role, "Merci d'avoir joué !", 146, 382);
    c.ToBitmap().SaveBmp(path);
}

void SaveMeditation(const std::string& path) {
    // Built like the portraits: backdrop piece, two halo ellipses, a floor shadow, then the keyed
    // baby copied over every non-key pixel.
    Canvas c = BackdropUnder(20, 296, 200, 207);
    c.FillEllipse(100, 100, 90, 90, Rgb{255, 240, 170}, 0.18f);
    c.FillEllipse(100, 100, 70, 70, Rgb{255, 240, 170}, 0.15f);
    c.FillEllipse(100, 192, 70, 9, Rgb{10, 5, 30}, 0.35f);
    Canvas baby(200, 207);
    BabyPose pose;
    pose.sitting = true;
    pose.eyesClosed = true;
    DrawBaby(baby, 100, 196, 1.75f, pose);
    const Rgb ink = kInk;
    const Bitmap keyed = baby.ToKeyed(kKey, &ink);
    for (int y = 0; y < 207; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (!(keyed.Get(x, y) == kKey)) {
                c.Blend(x, y, keyed.Get(x, y), 1.0f);
            }
        }
    }
    c.ToBitmap().SaveBmp(path);
}

void SaveWinner(const std::string& path) {
    Canvas c = BackdropUnder(100, 520, 200, 60);
    c.FillRoundRect(2, 4, 196, 52, 14,
                    VerticalGradient(0, Rgb{255, 236, 120}, 60, Rgb{220, 140, 20}));
    c.FillRoundRect(6, 8, 188, 44, 11, VerticalGradient(0, Rgb{200, 40, 60}, 60, Rgb{120, 10, 40}));
    // A little cup.
    c.FillPolygon({{18, 16}, {42, 16}, {38, 32}, {22, 32}}, Rgb{255, 210, 60});
    c.FillRect(27, 32, 6, 6, Rgb{230, 170, 40});
    c.FillRect(21, 38, 18, 5, Rgb{255, 210, 60});
    c.RingEllipse(17, 22, 6, 6, 2.5f, Rgb{255, 210, 60});
    c.RingEllipse(43, 22, 6, 6, 2.5f, Rgb{255, 210, 60});
    TextStyle t;
    t.size = 22;
    t.top = Rgb{255, 255, 220};
    t.bottom = Rgb{255, 210, 90};
    t.outline = Rgb{60, 10, 20};
    t.outlineWidth = 2;
    c.TextCentred(t, "Gagnant !", 118, 30);
    c.ToBitmap().SaveBmp(path);
}

void SaveSeparator(const std::string& path) {
    // A 5×350 vertical bar over the backdrop strip at (400, 100), rounded at both ends.
    Canvas c = BackdropUnder(400, 100, 5, 350);
    c.FillRoundRect(0, 0, 5, 350, 2.5f,
                    VerticalGradient(0, Rgb{255, 230, 140}, 350, Rgb{200, 110, 40}));
    c.ToBitmap().SaveBmp(path);
}

} // namespace

void MakeMenuPictures(const Folders& f) {
    const std::string dir = f.out + "/mnu/";
    // The full backdrop, the picture that BackdropUnder cuts the other menu pieces from.
    MenuBackdrop().SaveBmp(dir + "Back.bmp");
    SaveCursor(dir + "Cursor1.bmp");

    const Rgb orange{236, 120, 40};
    const Rgb green{60, 170, 80};
    const Rgb blue{60, 110, 220};
    const Rgb red{210, 56, 64};
    const Rgb violet{140, 80, 210};
    // Each row gives the file name, the caption, the backdrop position and size, the colour and
    // the text size; the position only decides which part of the backdrop the picture carries.
    const ButtonSpec buttons[] = {
        {"Jouer", "Jouer", 250, 190, 375, 75, green, 34},
        {"Config", "Configuration", 250, 280, 375, 75, blue, 30},
        {"Credits", "Crédits", 250, 370, 375, 75, violet, 32},
        {"Quitter", "Quitter", 250, 460, 375, 75, red, 32},
        {"SoloMode", "Mode Solo", 250, 200, 375, 75, orange, 32},
        {"NetWorkModeButton", "Mode Réseau", 250, 300, 375, 75, blue, 32},
        {"Prev", "Retour", 50, 500, 260, 50, violet, 24},
        {"OK", "OK", 700, 500, 75, 50, green, 22},
        {"Oui", "Oui", 250, 350, 100, 50, green, 22},
        {"Non", "Non", 450, 350, 100, 50, red, 22},
        {"Abandonner", "Abandonner", 300, 500, 200, 50, red, 22},
        {"Continue", "Continuer", 265, 250, 270, 50, green, 24},
    };
    for (const ButtonSpec& b : buttons) {
        SaveButtons(dir, b);
    }

    SaveLogo(dir + "wobtitre.bmp");
    SaveStudio(dir + "vexopresente.bmp");
    SaveBanner(dir + "PlayType.bmp", 78, 30, 644, 122, "Type de partie", "Seul ou à deux ?", 48);
    SaveBanner(dir + "ServerParams.bmp", 78, 60, 644, 122, "Partie en réseau",
               "Serveur ou client, puis votre nom", 46);
    SaveBanner(dir + "configuration.bmp", 100, 50, 600, 100, "Configuration", "", 46);
    SaveBanner(dir + "WorldChoice.bmp", 175, 30, 450, 60, "Choix du monde", "", 30);
    SaveBanner(dir + "LevelChoice.bmp", 175, 30, 450, 60, "Choix du niveau", "", 30);
    SaveBanner(dir + "EndLevel.bmp", 175, 75, 450, 60, "Niveau terminé !", "", 30);
    SaveBanner(dir + "WorldComplete.bmp", 175, 30, 450, 60, "Monde terminé !", "", 30);
    SaveBanner(dir + "GameOver.bmp", 111, 200, 578, 91, "Partie terminée", "", 48);
    SaveBanner(dir + "Abandon.bmp", 173, 50, 454, 92, "Abandonner ?", "", 44);
    SaveBanner(dir + "QueryAbort.bmp", 163, 220, 474, 100, "Quitter ce niveau ?",
               "La partie en cours sera perdue.", 30);
    SaveBanner(dir + "Pause.bmp", 100, 40, 600, 180, "Pause", "Le jeu vous attend...", 72);

    // SStdEdit is the highlighted counterpart of StdEdit, at the same 200×30 size.
    SaveEditBox(dir + "LargeEdit.bmp", 600, 30, false);
    SaveEditBox(dir + "StdEdit.bmp", 200, 30, false);
    SaveEditBox(dir + "SStdEdit.bmp", 200, 30, true);
    // Each option comes in a plain and a Sel file, drawn at the same backdrop position so the two
    // can replace each other.
    SaveCheck(dir + "chkServer.bmp", 225, 220, "Serveur", false);
    SaveCheck(dir + "chkServerSel.bmp", 225, 220, "Serveur", true);
    SaveCheck(dir + "chkClient.bmp", 425, 220, "Client", false);
    SaveCheck(dir + "chkClientSel.bmp", 425, 220, "Client", true);

    // A default-constructed BabyPose; the two next poses change only facing and one arm.
    BabyPose rest;
    SaveBabyPortrait(dir + "Bebe.bmp", rest);
    BabyPose right;
    right.facing = 1;
    right.pointing = true;
    SaveBabyPortrait(dir + "Bebecd.bmp", right);
    BabyPose left;
    left.facing = -1;
    left.armLift = 0.8f;
    SaveBabyPortrait(dir + "Bebecg.bmp", left);
    SaveIntroSheets(dir);
    SaveMeditation(dir + "Medit.bmp");
    SaveCredits(dir + "Creds.bmp");
    SaveWinner(dir + "Winner.bmp");
    SaveSeparator(dir + "Separator.bmp");
}

} // namespace wobble::contentgen
