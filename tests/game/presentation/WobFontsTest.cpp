/*
 * Tests bitmap fonts read from .bft text files. A file gives a sheet picture name, a line height
 * and a glyph count, then one line per glyph. For example, "A4X1Y0" is character A, 4 wide, at (1,
 * 0) on the sheet. Before each fixture test, a small hand-made sheet and font file are written,
 * loaded with LoadFont, and the back buffer is cleared. MeasureText, WrapText and WriteText are
 * then checked against widths A = 4 and B = 3 and a line height of 6. Other tests load whole
 * directories with LoadFonts, covering malformed files, a missing sheet and the fonts built beside
 * the programs.
 */
#include "game/presentation/WobFonts.h"
#include "game/presentation/GestionDX.h"
#include "game/state/GlobalVar.h"
#include "platform/Display.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr platform::Rgb kKey{255, 0, 255};
constexpr platform::Rgb kRed{255, 0, 0};
constexpr platform::Rgb kBlue{0, 0, 255};
constexpr platform::Rgb kGreen{0, 255, 0};
constexpr platform::Rgb kWhite{255, 255, 255};

// Glyph rectangles are one row shorter than this, so rows 0 to 4 of the sheet are drawn and row 5
// never is.
constexpr int kLineHeight = 6;

// A 16 x 6 sheet keyed by its pixel (0, 0): A is red at (1, 0), 4 wide, with one key-coloured
// hole at (2, 2); B is blue at (5, 0), 3 wide; X is green at (8, 0), 2 wide. The bottom row is
// white and lies outside every glyph rectangle (LineHeight - 1 rows tall).
platform::Surface565 Sheet() {
    platform::Surface565 s(16, kLineHeight);
    const auto fill = [&](int x0, int width, platform::Rgb colour) {
        for (int y = 0; y < kLineHeight - 1; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                s.At(x, y) = Px(colour);
            }
        }
    };
    fill(1, 4, kRed);
    fill(5, 3, kBlue);
    fill(8, 2, kGreen);
    for (int x = 0; x < 16; ++x) {
        s.At(x, kLineHeight - 1) = Px(kWhite);
    }
    s.At(0, 0) = Px(kKey);
    s.At(2, 2) = Px(kKey);
    return s;
}

// The first B line is replaced by the second; the line after the four glyph lines is not read.
const char* const kFontFile =
    "sheet.bmp\r\n6\r\n4\r\nA4X1Y0\r\nB9X0Y0\r\nB3X5Y0\r\nX2X8Y0\r\nZ?\r\n";

// Starts with inverted bounds so the first match sets them; a colour never found leaves count at
// 0.
struct Box {
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = -1;
    int maxY = -1;
    int count = 0;
};

// Where the back buffer holds colour.
Box Find(platform::Rgb colour) {
    const platform::Surface565& back = platform::BackBuffer();
    Box box;
    for (int y = 0; y < back.height; ++y) {
        for (int x = 0; x < back.width; ++x) {
            if (back.At(x, y) == Px(colour)) {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        }
    }
    return box;
}

// The registered surface of path, or null.
const TWobSurface* Registered(const std::string& path) {
    for (const TWobSurface* surface : SurfaceRegistry()) {
        // Matched by exact path string, the key the registry shares surfaces by.
        if (surface->FileName == path) {
            return surface;
        }
    }
    return nullptr;
}

class WobFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteBmp("data/bft/sheet.bmp", Sheet());
        game.Dir().Write("data/bft/Test.bft", kFontFile);
        const std::string dir = AppDir + "data/bft/";
        // The sheet name from the file is taken relative to dir, so the registered path is
        // data/bft/sheet.bmp.
        LoadFont(&font, dir + "Test.bft", dir);
        auto& px = platform::BackBuffer().pixels;
        std::fill(px.begin(), px.end(), 0);
    }

    HeadlessGame game;
    TWobFont font;
};

TEST_F(WobFontsTest, ReadsTheGlyphTable) {
    EXPECT_TRUE(font.Loaded);
    EXPECT_EQ(font.LineHeight, 6);
    EXPECT_EQ(font.Height, 6);
    ASSERT_NE(font.Sheet, nullptr);
    EXPECT_EQ(font.Sheet->ColorKey, Px(kKey));
    struct Case {
        char c;
        TGlyph expected;
    };
    // B takes its values from the second B line. Z lies past the declared count of four, so it
    // stays absent with zeroed fields.
    const Case cases[] = {
        {'A', {'A', 1, 0, 4, true}},
        {'B', {'B', 5, 0, 3, true}},
        {'X', {'X', 8, 0, 2, true}},
        {'Z', {0, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const TGlyph& g = font.Glyphs[static_cast<unsigned char>(c.c)];
        SCOPED_TRACE(c.c);
        EXPECT_EQ(g.Character, c.expected.Character);
        EXPECT_EQ(g.SourceX, c.expected.SourceX);
        EXPECT_EQ(g.SourceY, c.expected.SourceY);
        EXPECT_EQ(g.Width, c.expected.Width);
        EXPECT_EQ(g.Present, c.expected.Present);
    }
    // Unloading clears the font and, as the only holder, removes the sheet from the registry.
    UnloadFont(&font);
    EXPECT_FALSE(font.Loaded);
    EXPECT_EQ(font.Sheet, nullptr);
    EXPECT_EQ(Registered(AppDir + "data/bft/sheet.bmp"), nullptr);
}

TEST_F(WobFontsTest, MeasuresWithWrappingAtTheWidth) {
    struct Case {
        const char* text;
        int maxWidth;
        TTextSize expected;
    };
    // Widths add per glyph and height is 6 per line, with at least one line. "\r" starts a line,
    // while "\n", "?" and the space have no glyph and add nothing, so "A B A" measures 7. At width
    // 8, "A BAB" breaks at the space into "A" and "BAB". "BAB" (10) is then cut at the edge into
    // "BA" and "B", giving three lines, 18 tall, 7 at the widest.
    const Case cases[] = {
        {"", 0, {0, 6}},
        {"AB", 0, {7, 6}},
        {"A\rB", 0, {4, 12}},
        {"A\nB", 0, {7, 6}},
        {"A?B", 0, {7, 6}},         // no glyph: nothing added
        {"ABABABABAB", 0, {35, 6}}, // no wrapping at 0
        {"AB", 7, {7, 6}},          // exactly the width fits
        {"AB", 6, {4, 12}},
        {"ABAB", 8, {7, 12}},  // one word wider than the line: broken at the edge
        {"AB A", 8, {7, 12}},  // broken at the space, which is dropped
        {"A B A", 9, {7, 12}}, // at the last space that fits: "A B", "A"
        {"A BAB", 8, {7, 18}}, // "A", then the word too wide on its own
        {"AB AB", 7, {7, 12}}, // the space reaching the edge ends the line
        {"A\r\rB", 0, {4, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TTextSize size = MeasureText(&font, c.maxWidth, c.text);
        EXPECT_EQ(size.Width, c.expected.Width);
        EXPECT_EQ(size.Height, c.expected.Height);
    }
}

TEST_F(WobFontsTest, WrapsAtSpacesAndBreaksOnlyWordsWiderThanTheLine) {
    using Lines = std::vector<std::string>;
    // At width 15, "AB AB" is 14 wide with a zero-width space; adding " AB" would make 21, so the
    // last AB moves down.
    const struct {
        const char* text;
        int maxWidth;
        Lines expected;
    } cases[] = {
        {"AB AB AB", 0, {"AB AB AB"}},
        {"AB AB AB", 15, {"AB AB", "AB"}},
        {"AB AB AB", 8, {"AB", "AB", "AB"}},
        {"A\rAB AB", 8, {"A", "AB", "AB"}},
        {"ABABA", 8, {"AB", "AB", "A"}},
        {" ABAB", 8, {" AB", "AB"}}, // a leading space is no place to break
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at width " + std::to_string(c.maxWidth));
        EXPECT_EQ(WrapText(&font, c.maxWidth, c.text), c.expected);
    }
}

TEST_F(WobFontsTest, DrawsGlyphsWhereTheyBelong) {
    struct Case {
        const char* text;
        int maxWidth;
        int aX, aY; // top-left corner where A lands
        int bX, bY; // and B
    };
    // A starts at the given (100, 50) and B follows 4 pixels to the right. B instead starts 6
    // pixels down at the left edge when "\r" or width 6 forces a new line.
    const Case cases[] =
        {
            {"AB", 0, 100, 50, 104, 50},   {"A\rB", 0, 100, 50, 100, 56},
            {"A\nB", 0, 100, 50, 104, 50}, {"A?B", 0, 100, 50, 104, 50},
            {"AB", 7, 100, 50, 104, 50}, // exactly the width draws on one line
            {"AB", 6, 100, 50, 100, 56},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at width " + std::to_string(c.maxWidth));
        auto& px = platform::BackBuffer().pixels;
        std::fill(px.begin(), px.end(), 0);
        WriteText(&font, 100, 50, c.maxWidth, c.text);
        const Box a = Find(kRed);
        EXPECT_EQ(a.minX, c.aX);
        EXPECT_EQ(a.minY, c.aY);
        // A covers 4 columns and 5 rows from its corner.
        EXPECT_EQ(a.maxX, c.aX + 3);
        EXPECT_EQ(a.maxY, c.aY + 4);
        EXPECT_EQ(a.count, 4 * 5 - 1); // the key-coloured hole stays clear
        const Box b = Find(kBlue);
        EXPECT_EQ(b.minX, c.bX);
        EXPECT_EQ(b.minY, c.bY);
        EXPECT_EQ(b.count, 3 * 5);
        // The white bottom row of the sheet must never reach the screen.
        EXPECT_EQ(Find(kWhite).count, 0);
    }
}

TEST(WobFonts, LoadFontsSkipsMalformedFilesAndKeepsTheOthers) {
    HeadlessGame game;
    game.WriteBmp("data/bft/sheet.bmp", Sheet());
    // Each malformed file fails at a different line: a height that is not a number, a missing
    // count, a glyph without X, a bad Y, fewer glyph lines than counted, and values past 16384.
    // notes.txt is not expected to become a font.
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"Zeta.bft", kFontFile},
        {"Alpha.bft", "sheet.bmp\r\n6\r\n1\r\nA4X1Y0\r\n"},
        {"BadHeight.bft", "sheet.bmp\r\nsix\r\n0\r\n"},
        {"BadCount.bft", "sheet.bmp\r\n6\r\n"},
        {"NoX.bft", "sheet.bmp\r\n6\r\n1\r\nA4Y0\r\n"},
        {"BadY.bft", "sheet.bmp\r\n6\r\n1\r\nA4X1Yz\r\n"},
        {"Short.bft", "sheet.bmp\r\n6\r\n2\r\nA4X1Y0\r\n"},
        {"TallHeight.bft", "sheet.bmp\r\n2147483647\r\n0\r\n"},
        {"FarGlyph.bft", "sheet.bmp\r\n6\r\n1\r\nA4X2147483647Y0\r\n"},
        {"notes.txt", "not a font"},
    };
    for (const auto& f : files) {
        game.Dir().Write(std::string("data/bft/") + f.name, f.text);
    }
    // The vector starts with one entry, yet only the two valid fonts are expected after loading,
    // in name order and without the .bft ending.
    std::vector<std::unique_ptr<TWobFont>> fonts;
    fonts.push_back(std::make_unique<TWobFont>());
    LoadFonts(fonts);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0]->Name, "Alpha");
    EXPECT_EQ(fonts[1]->Name, "Zeta");
    EXPECT_TRUE(fonts[0]->Loaded);
    EXPECT_TRUE(fonts[0]->Glyphs['A'].Present);
    EXPECT_FALSE(fonts[0]->Glyphs['B'].Present);

    const std::string log = game.LogText();
    // Each log line names the file and the line where parsing failed, plus the value for range
    // errors.
    for (const char* bad : {"BadHeight.bft:2", "BadCount.bft:3", "NoX.bft:4", "BadY.bft:4",
                            "Short.bft:5", "TallHeight.bft:2: \"2147483647\" is outside 0..16384",
                            "FarGlyph.bft:4: \"2147483647\" is outside 0..16384"}) {
        EXPECT_NE(
            log.find(std::string("PANIC MODE: Could not load font ") + AppDir + "data/bft/" + bad),
            std::string::npos)
            << bad;
    }
    // The sheet is shared by the two fonts; the malformed files hold none.
    const TWobSurface* sheet = Registered(AppDir + "data/bft/sheet.bmp");
    ASSERT_NE(sheet, nullptr);
    // Only Alpha and Zeta hold the sheet; clearing the vector is expected to drop it from the
    // registry.
    EXPECT_EQ(sheet->RefCount, 2);
    fonts.clear();
    EXPECT_EQ(Registered(AppDir + "data/bft/sheet.bmp"), nullptr);
}

TEST(WobFonts, MissingSheetStillLoadsAndDrawsNothing) {
    HeadlessGame game;
    // The font names a sheet that does not exist. The font still counts as loaded, the missing
    // file is logged, and drawing leaves the back buffer untouched.
    game.Dir().Write("data/bft/Lost.bft", "nowhere.bmp\r\n6\r\n1\r\nA4X1Y0\r\n");
    std::vector<std::unique_ptr<TWobFont>> fonts;
    LoadFonts(fonts);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_TRUE(fonts[0]->Loaded);
    EXPECT_NE(
        game.LogText().find("PANIC MODE: Could not load file " + AppDir + "data/bft/nowhere.bmp"),
        std::string::npos);
    auto& px = platform::BackBuffer().pixels;
    std::fill(px.begin(), px.end(), 0);
    WriteText(fonts[0].get(), 0, 0, 0, "AAA");
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint16_t p) { return p == 0; }));
}

// The fonts baked beside the programs load by name and draw their glyphs' own pixels.
TEST(WobFonts, BakedFontsLoadAndDrawTheirGlyphs) {
    // Fonts are looked for under WOBBLE_BIN_DIR, or under the working directory when it is unset;
    // the test is skipped when MainText.bft is absent.
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    const std::filesystem::path baked = std::string(bin != nullptr ? bin : ".") + "/data/bft";
    if (!std::filesystem::exists(baked / "MainText.bft")) {
        GTEST_SKIP() << "the baked fonts are not built in " << baked;
    }
    HeadlessGame game;
    std::filesystem::create_directories(game.AppDir() + "data/bft");
    // Copied into the headless game's directory, where LoadFonts finds them.
    std::filesystem::copy(baked, game.AppDir() + "data/bft",
                          std::filesystem::copy_options::recursive);
    std::vector<std::unique_ptr<TWobFont>> fonts;
    LoadFonts(fonts);
    std::vector<std::string> names;
    for (const auto& font : fonts) {
        names.push_back(font->Name);
    }
    const std::vector<std::string> expected = {"AdLibBTBlue", "AdLibBTGrey", "AdLibBTRed",
                                               "LargeFont",   "LargeNum",    "MainText"};
    ASSERT_EQ(names, expected);

    for (const auto& font : fonts) {
        SCOPED_TRACE(font->Name);
        ASSERT_TRUE(font->Sheet != nullptr && font->Sheet->Picture && font->Sheet->ColorKey);
        const platform::Surface565& sheet = *font->Sheet->Picture;
        const TGlyph& a = font->Glyphs['A'];
        const TGlyph& b = font->Glyphs['B'];
        ASSERT_TRUE(a.Present && b.Present);
        // Measuring "AB" without wrapping must equal the sum of the two glyph widths.
        EXPECT_EQ(MeasureText(font.get(), 0, "AB").Width, a.Width + b.Width);

        auto& px = platform::BackBuffer().pixels;
        std::fill(px.begin(), px.end(), 0);
        WriteText(font.get(), 10, 20, 0, "A");
        int glyphPixels = 0;
        int mismatches = 0;
        // Compares every pixel of the glyph rectangle (LineHeight - 1 rows of the glyph's width)
        // with the sheet. Key-coloured source pixels must leave the cleared buffer at 0, and all
        // others must arrive unchanged.
        for (int y = 0; y < font->LineHeight - 1; ++y) {
            for (int x = 0; x < a.Width; ++x) {
                const std::uint16_t source = sheet.At(a.SourceX + x, a.SourceY + y);
                const bool keyed = source == *font->Sheet->ColorKey;
                glyphPixels += keyed ? 0 : 1;
                mismatches += platform::BackBuffer().At(10 + x, 20 + y) != (keyed ? 0 : source);
            }
        }
        // Requires at least one non-key pixel, so an all-key glyph cannot pass by drawing nothing.
        EXPECT_GT(glyphPixels, 0);
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
