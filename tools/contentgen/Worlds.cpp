// World files (.wrd) built from their readable descriptions in data/wrd/*.txt, with the world
// and level preview pictures, and the pictures of the bound shapes for the level editor.
//
// A description is Windows-1252 text of "Key=Value" lines: the world's keys first, then one
// "[Niveau]" section per level in catalogue order. Required levels are named by level file, of
// this world or of one whose description sorts before it.
#include "Art.h"
#include "Generators.h"
#include "platform/Text.h"

#include "shared/content/BoundFile.h"
#include "shared/content/ElementFile.h"
#include "shared/content/LevelFile.h"
#include "shared/content/Mondes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace wobble::contentgen {

namespace {

namespace fs = std::filesystem;

// One section of a description: its Key=Value pairs and the 1-based line of its [Niveau] header.
// The line stays 0 for the world section and is used only to place error messages.
struct Entry {
    std::map<std::string, std::string> values;
    int line = 0;
};

struct Description {
    Entry world;
    std::vector<Entry> levels;
};

// Opens in binary mode so Windows-1252 bytes pass through unchanged, and drops a trailing carriage
// return so CRLF and LF files give the same lines; throws when the file cannot be opened.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Lines before the first [Niveau] fill the world entry, and each header starts a new level entry;
// blank lines and lines beginning with '#' are skipped.
Description ReadDescription(const std::string& path) {
    Description d;
    Entry* current = &d.world;
    const std::vector<std::string> lines = ReadLines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line == "[Niveau]") {
            d.levels.emplace_back();
            current = &d.levels.back();
            current->line = static_cast<int>(i + 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            throw std::runtime_error(path + ":" + std::to_string(i + 1) + ": expected Key=Value");
        }
        // The key is everything before the first '=' and the value everything after, both
        // untrimmed: "Nom = A" stores key "Nom " with value " A", and "a=b=c" stores "b=c" under
        // "a". A repeated key keeps its last value.
        current->values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return d;
}

// Returns the value of a required key, or throws naming the section's header line (0 for the
// world's keys).
const std::string& Need(const Entry& e, const std::string& key, const std::string& path) {
    const auto found = e.values.find(key);
    if (found == e.values.end()) {
        throw std::runtime_error(path + ":" + std::to_string(e.line) + ": missing " + key);
    }
    return found->second;
}

// Only the exact text True counts; a missing key, "true" or "1" all give false.
bool Flag(const Entry& e, const std::string& key) {
    const auto found = e.values.find(key);
    return found != e.values.end() && found->second == "True";
}

// "{w0w1-w2-w3-w4-w5w6w7}" back to the identifier; the text must be exactly what GuidToText
// writes.
TGuid ParseGuid(const std::string& text, const std::string& path) {
    // Keeps only the hex digits, so braces and dashes drop out, then reads them as eight 16-bit
    // words stored low byte first: "12AB" puts 0xAB in Bytes[0] and 0x12 in Bytes[1].
    TGuid guid;
    std::string hex;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) != 0) {
            hex += c;
        }
    }
    if (hex.size() == 32) {
        for (int w = 0; w < 8; ++w) {
            const auto word =
                static_cast<std::uint16_t>(std::stoul(hex.substr(w * 4, 4), nullptr, 16));
            guid.Bytes[static_cast<size_t>(2 * w)] = static_cast<std::uint8_t>(word & 0xFF);
            guid.Bytes[static_cast<size_t>(2 * w + 1)] = static_cast<std::uint8_t>(word >> 8);
        }
    }
    // Writing the result back with GuidToText and comparing it with the input rejects text that
    // holds 32 hex digits in any other layout.
    if (hex.size() != 32 || GuidToText(guid) != text) {
        throw std::runtime_error(path + ": bad identifier " + text);
    }
    return guid;
}

// Draws the first frame of a keyed or opaque picture part at (x, y).
void Blit(Bitmap& target, const Bitmap& picture, int sx, int sy, int w, int h, int x, int y,
          bool keyed) {
    // The picture's top-left pixel is its key colour. When keyed, pixels of that colour are left
    // out, and source pixels outside the picture are always skipped.
    const Rgb key = picture.Get(0, 0);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (!picture.Contains(sx + xx, sy + yy)) {
                continue;
            }
            const Rgb c = picture.Get(sx + xx, sy + yy);
            if (!(keyed && c == key)) {
                target.Set(x + xx, y + yy, c);
            }
        }
    }
}

// A view of the level, 600 x 600 around the first player's start, as the game draws it: the
// background, the four layers from the back and the players.
Bitmap LevelSnapshot(const Folders& f, const std::string& levPath) {
    constexpr int kSide = 600;
    const std::vector<TLevelSection> sections = ReadLevelFile(levPath);
    Bitmap shot(kSide, kSide, Rgb{});
    std::map<std::string, Bitmap> pictures;
    // Loads each picture once per snapshot, keyed by full path; the returned reference stays valid
    // because std::map does not move its elements on insertion.
    const auto picture = [&](const std::string& folder, const std::string& name) -> const Bitmap& {
        const std::string path = f.out + "/" + folder + "/" + name;
        auto found = pictures.find(path);
        if (found == pictures.end()) {
            found = pictures.emplace(path, Bitmap::LoadBmp(path)).first;
        }
        return found->second;
    };
    const auto isKind = [](TLevelSectionKind kind) {
        return [kind](const TLevelSection& section) { return section.Kind == kind; };
    };
    const auto background =
        std::find_if(sections.begin(), sections.end(), isKind(TLevelSectionKind::Background));
    const auto start =
        std::find_if(sections.begin(), sections.end(), isKind(TLevelSectionKind::Player));
    // A level with no background section, or whose background names no picture, stops the build.
    if (background == sections.end() || !background->Background.Picture) {
        throw std::runtime_error(levPath + ": the background names no picture");
    }
    const int width = background->Background.LevelWidth.value_or(0);
    const int height = background->Background.LevelHeight.value_or(0);
    // The player stands in the lower half, a quarter from the left.
    const int ox = std::clamp(start == sections.end() ? 0 : start->Placement.Left - kSide / 4, 0,
                              std::max(0, width - kSide));
    const int oy = std::clamp(start == sections.end() ? 0 : start->Placement.Top - kSide / 2, 0,
                              std::max(0, height - kSide));
    // The background scrolls as in the game: across its own size while the view crosses the
    // level.
    const Bitmap& back = picture("back", *background->Background.Picture);
    // The offset into the background grows with the view's position in the level: a 1600-wide
    // background in a 4000-wide level at ox = 1200 gives 800 * 1200 / 2400 = 400. When the level
    // is no taller than the background, by aligns their bottoms instead, so a 600-high level over
    // an 800-high background gives 200.
    const int bx = width > back.Width() ? (back.Width() - 800) * ox / (width - back.Width()) : 0;
    const int by = height > back.Height() ? (back.Height() - kSide) * oy / (height - back.Height())
                                          : std::max(0, back.Height() - height);
    Blit(shot, back, std::clamp(bx, 0, std::max(0, back.Width() - kSide)),
         std::clamp(by, 0, std::max(0, back.Height() - kSide)), kSide, kSide, 0, 0, false);
    // Layer 4 is drawn first and layer 1 last, so lower numbers cover higher ones.
    for (int layer = 4; layer >= 1; --layer) {
        for (const TLevelSection& p : sections) {
            if (p.Kind != TLevelSectionKind::Element || p.Placement.ZOrder != layer) {
                continue;
            }
            const std::string eltPath = f.source + "/elt/" + p.Source;
            const TElementRecord elt = ReadElementFile(eltPath);
            // An animated element shows its first frame, which starts one separator in from the
            // top-left of its sheet; a still picture is taken from (0, 0).
            const int sep = elt.Animated ? elt.FrameSeparator : 0;
            const int w = elt.Animated ? elt.FrameWidth : elt.PictureWidth;
            const int h = elt.Animated ? elt.FrameHeight : elt.PictureHeight;
            if (w <= 0 || h <= 0) {
                throw std::runtime_error(eltPath + ": the picture has no size");
            }
            const Bitmap& bmp = picture("bmp", elt.BitmapFile);
            const int x = p.Placement.Left;
            const int y = p.Placement.Top;
            // DownInf repeats the element downwards past the bottom of the view: y = 1000, h = 64
            // and oy = 600 give (1200 - 1000) / 64 + 1 = 4 copies. Otherwise the element is drawn
            // Down + 1 times.
            const int copies =
                p.Placement.DownInf ? (oy + kSide - y) / h + 1 : p.Placement.Down + 1;
            for (int k = 0; k < copies; ++k) {
                Blit(shot, bmp, sep, sep, w, h, x - ox, y + k * h - oy, elt.UsesTransparency);
            }
        }
        // Players go in after layer 2 and before layer 1, so only layer-1 elements cover them.
        if (layer == 2) {
            for (const TLevelSection& p : sections) {
                if (p.Kind == TLevelSectionKind::Player) {
                    // Takes the first 52 x 68 frame of the resting sheet, two pixels in past its
                    // separator.
                    Blit(shot, picture("bmp", "bebe_repos.bmp"), 2, 2, 52, 68,
                         p.Placement.Left - ox, p.Placement.Top - oy, true);
                }
            }
        }
    }
    return shot;
}

// A 200 x 275 card: a view of the picture, the title and a subtitle.
void SavePreview(const std::string& path, const Bitmap& scenery, const std::string& title,
                 const std::string& subtitle, Rgb frame) {
    // The card is built from a shadow offset by (2, 3) at half opacity, then a vertical gradient
    // between two shades of frame, then a dark 180-pixel well whose 176-pixel picture starts at
    // (10, 10).
    Canvas c = BackdropUnder(500, 125, 200, 275);
    c.FillRoundRect(2, 3, 196, 272, 14, Rgb{10, 5, 30}, 0.5f);
    c.FillRoundRect(0, 0, 196, 270, 14,
                    VerticalGradient(0, Shade(frame, 1.3f), 270, Shade(frame, 0.7f)));
    c.FillRoundRect(8, 8, 180, 180, 8, Rgb{20, 10, 40});
    // The square picture shrunk to 176 x 176, each pixel the mean of the ones it covers.
    const int side = std::min(scenery.Width(), scenery.Height());
    for (int y = 0; y < 176; ++y) {
        for (int x = 0; x < 176; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            int n = 0;
            for (int sy = y * side / 176; sy < (y + 1) * side / 176; ++sy) {
                for (int sx = x * side / 176; sx < (x + 1) * side / 176; ++sx) {
                    const Rgb p = scenery.Get(sx, scenery.Height() - side + sy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    ++n;
                }
            }
            // When side is under 176, some ranges are empty, n stays 0, and that pixel keeps the
            // well colour beneath it.
            if (n > 0) {
                c.Blend(10 + x, 10 + y,
                        Rgb{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                            static_cast<std::uint8_t>(b / n)},
                        1.0f);
            }
        }
    }
    TextStyle t;
    t.size = 17;
    t.top = Rgb{255, 250, 200};
    t.bottom = Rgb{255, 190, 70};
    t.outline = Rgb{40, 16, 40};
    t.outlineWidth = 2;
    // Shrinks the title one point at a time until it fits in 184 pixels, stopping at size 11 even
    // if it still overflows.
    while (Canvas::MeasureText(t, title).first > 184 && t.size > 11) {
        --t.size;
    }
    c.TextCentred(t, title, 98, 212);
    TextStyle s;
    s.size = 13;
    s.top = Rgb{255, 255, 255};
    s.bottom = Rgb{220, 230, 255};
    s.outline = Rgb{30, 16, 60};
    s.outlineWidth = 1;
    c.TextCentred(s, subtitle, 98, 244);
    c.ToBitmap().SaveBmp(path);
}

// byFile maps the level files of the worlds built so far to their identifiers, so that a level
// may require one of an earlier world (a world opens when the one before it is finished).
void BuildWorld(const Folders& f, const std::string& descriptionPath,
                std::map<std::string, TGuid>& byFile) {
    const Description d = ReadDescription(descriptionPath);
    const std::string stem = fs::path(descriptionPath).stem().string();
    // The world file takes the description's stem, so wrd/forest.txt writes out/wrd/forest.wrd.
    TWorld world(f.out + "/wrd/" + stem + ".wrd", true);
    world.Name = Need(d.world, "Monde", descriptionPath);
    world.Description = Need(d.world, "Description", descriptionPath);
    world.Image = Need(d.world, "Image", descriptionPath);
    world.Guid = ParseGuid(Need(d.world, "Guid", descriptionPath), descriptionPath);

    std::vector<Bitmap> snapshots;
    int number = 0;
    for (const Entry& e : d.levels) {
        TLevel& level = world.AddLevel();
        level.Guid = ParseGuid(Need(e, "Guid", descriptionPath), descriptionPath);
        level.Name = Need(e, "Nom", descriptionPath);
        level.FileName = Need(e, "Fichier", descriptionPath);
        level.Image = Need(e, "Image", descriptionPath);
        level.Description = Need(e, "Description", descriptionPath);
        level.Available = Flag(e, "Disponible");
        level.VisibleIfNotAvailable = Flag(e, "VisibleSiFerme");
        level.MultiPlayer = Flag(e, "Reseau");
        // A level names at most one required level. It is looked up by file name among levels
        // already read, earlier in this description or in a description that sorts before it.
        const auto required = e.values.find("Requis");
        if (required != e.values.end()) {
            const auto found = byFile.find(required->second);
            if (found == byFile.end()) {
                throw std::runtime_error(descriptionPath + ":" + std::to_string(e.line) +
                                         ": required level " + required->second +
                                         " is not listed before it");
            }
            level.Required.push_back(found->second);
        }
        // Recorded after the lookup; a file name seen again replaces the older identifier for any
        // later level.
        byFile[level.FileName] = level.Guid;

        // The level is read from the source tree, but LevelSnapshot loads its pictures from the
        // output folders, so those pictures must already be there.
        const std::string levPath = f.source + "/lev/" + level.FileName;
        if (!fs::exists(levPath)) {
            throw std::runtime_error(descriptionPath + ": level file " + levPath + " is missing");
        }
        snapshots.push_back(LevelSnapshot(f, levPath));
        // number counts every level of the world from 1, duels included, so a duel following two
        // levels is titled Duel 3.
        ++number;
        SavePreview(f.out + "/bmp/" + level.Image, snapshots.back(),
                    platform::Windows1252ToUtf8(level.Name),
                    level.MultiPlayer ? "Duel " + std::to_string(number) + " - à deux"
                                      : "Niveau " + std::to_string(number),
                    level.MultiPlayer ? Rgb{200, 90, 70} : Rgb{90, 70, 190});
    }
    // Checked after the loop; an empty world throws before any world preview or world file is
    // saved.
    if (snapshots.empty()) {
        throw std::runtime_error(descriptionPath + ": a world needs at least one level");
    }
    // The world card reuses the snapshot of its last level.
    SavePreview(f.out + "/bmp/" + world.Image, snapshots.back(),
                platform::Windows1252ToUtf8(world.Name), std::to_string(world.Count()) + " niveaux",
                Rgb{210, 150, 40});
    world.Save();
}

} // namespace

void MakeWorlds(const Folders& f) {
    std::vector<std::string> descriptions;
    for (const auto& entry : fs::directory_iterator(f.source + "/wrd")) {
        if (entry.path().extension() == ".txt") {
            descriptions.push_back(entry.path().string());
        }
    }
    std::sort(descriptions.begin(), descriptions.end());
    std::map<std::string, TGuid> byFile;
    for (const std::string& path : descriptions) {
        BuildWorld(f, path, byFile);
    }
}

// For each .bnd file, draws its points as a closed polygon, filled at 0.55 opacity and edged with
// 2-pixel lines. The canvas is as large as the greatest coordinates (at least 1 x 1), and the
// picture is saved keyed to out/bnd under the same stem.
void MakeBoundPictures(const Folders& f) {
    for (const auto& entry : fs::directory_iterator(f.source + "/bnd")) {
        if (entry.path().extension() != ".bnd") {
            continue;
        }
        std::vector<Pt> points;
        int width = 1;
        int height = 1;
        for (const TBoundPoint& point : ReadBoundFile(entry.path().string())) {
            points.push_back({static_cast<float>(point.X), static_cast<float>(point.Y)});
            width = std::max(width, point.X);
            height = std::max(height, point.Y);
        }
        Canvas c(width, height);
        c.FillPolygon(points, Rgb{90, 170, 255}, 0.55f);
        for (size_t i = 0; i < points.size(); ++i) {
            // The index wraps to 0, so the last point joins the first.
            c.Line(points[i], points[(i + 1) % points.size()], 2, Rgb{20, 60, 160});
        }
        Bitmap picture = c.ToKeyed(kKey);
        picture.SaveBmp(f.out + "/bnd/" + entry.path().stem().string() + ".bmp");
    }
}

} // namespace wobble::contentgen
