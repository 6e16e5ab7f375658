// The baked fonts beside the programs: each .bft parses, describes every printable
// Windows-1252 character and points into its glyph sheet, which is keyed by pixel (0, 0).
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Holds one glyph line's advance width and the top-left corner of the glyph in the sheet.
struct Glyph {
    int width = 0;
    int x = 0;
    int y = 0;
};

// Holds the picture file name from the first header line, the height from the second, and the
// glyphs keyed by their byte.
struct FontFile {
    std::string picture;
    int height = 0;
    std::map<unsigned char, Glyph> glyphs;
};

// Uses WOBBLE_BIN_DIR, or the current folder when it is unset. The trailing slash lets name +
// ".bft" be appended directly.
std::string BftDir() {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return std::string(bin != nullptr ? bin : ".") + "/data/bft/";
}

// Reads a .bft the way the game does: three header lines, then N lines of
// <char><width>X<x>Y<y>, searching for X from the second byte.
FontFile ReadFontFile(const std::string& path) {
    // The file is opened in binary and getline strips only '\n', so each line keeps its '\r' for
    // the CR LF check below.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << path << ": line without CR LF";
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    FontFile font;
    // With fewer than three lines, a failure is recorded and an empty font is returned; callers
    // then fail on its empty picture name.
    if (lines.size() < 3) {
        ADD_FAILURE() << path << ": header cut short";
        return font;
    }
    font.picture = lines[0];
    font.height = std::stoi(lines[1]);
    const int count = std::stoi(lines[2]);
    // The glyph count on the third header line must equal the number of glyph lines that follow.
    EXPECT_EQ(lines.size(), static_cast<size_t>(count) + 3) << path;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The search for X starts at index 1 because byte 0 is the character itself. "X5X0Y0"
        // gives x = 2 and width 5 rather than stopping on the glyph's own X.
        const size_t x = line.find('X', 1);
        const size_t y = line.find('Y', x + 1);
        if (line.size() < 2 || x == std::string::npos || y == std::string::npos) {
            ADD_FAILURE() << path << ": bad glyph line " << line;
            continue;
        }
        // "A5X0Y0" gives width 5, x 0 and y 0. When the same character appears twice, the later
        // line replaces the earlier one.
        font.glyphs[static_cast<unsigned char>(line[0])] = {
            std::stoi(line.substr(1, x - 1)), std::stoi(line.substr(x + 1, y - x - 1)),
            std::stoi(line.substr(y + 1))};
    }
    return font;
}

// Control codes below 0x20, DEL and the five bytes Windows-1252 leaves undefined are excluded;
// every other byte up to 0xFF counts as printable.
bool IsPrintableCp1252(int c) {
    const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    return c >= 0x20 && c != 0x7F && !undefined;
}

class BakedFontTest : public testing::TestWithParam<const char*> {};

TEST_P(BakedFontTest, DescribesEveryPrintableCharacterInsideItsKeyedSheet) {
    const std::string name = GetParam();
    const FontFile font = ReadFontFile(BftDir() + name + ".bft");
    ASSERT_EQ(font.picture, name + ".bmp");
    ASSERT_GT(font.height, 1);
    const auto sheet = platform::LoadBmp565(BftDir() + font.picture);
    ASSERT_TRUE(sheet.has_value()) << "unreadable sheet " << font.picture;
    // The key colour is read from the file's pixel (0, 0) and converted to RGB565, so it compares
    // like for like with the sheet's pixels.
    const auto keyColour = platform::ReadBmpPixel(BftDir() + font.picture, 0, 0);
    ASSERT_TRUE(keyColour.has_value());
    const std::uint16_t key = platform::ToRgb565(*keyColour);
    EXPECT_EQ(key, platform::ToRgb565({255, 0, 255})) << "pixel (0, 0) must hold the key";

    for (int c = 0x20; c <= 0xFF; ++c) {
        const auto found = font.glyphs.find(static_cast<unsigned char>(c));
        // The glyph set must match exactly: every printable byte is present and no other byte is.
        ASSERT_EQ(found != font.glyphs.end(), IsPrintableCp1252(c)) << name << " byte " << c;
        if (found == font.glyphs.end()) {
            continue;
        }
        const Glyph& g = found->second;
        ASSERT_GT(g.width, 0) << name << " byte " << c;
        ASSERT_GE(g.x, 0);
        ASSERT_GE(g.y, 0);
        ASSERT_LE(g.x + g.width, sheet->width) << name << " byte " << c;
        // A glyph covers font.height - 1 rows. With height 10 and y 0 it uses rows 0 to 8, so the
        // bound is y + height - 1 <= sheet height.
        ASSERT_LE(g.y + font.height - 1, sheet->height) << name << " byte " << c;
        bool inked = false;
        for (int y = g.y; y < g.y + font.height - 1 && !inked; ++y) {
            for (int x = g.x; x < g.x + g.width && !inked; ++x) {
                inked = sheet->At(x, y) != key;
            }
        }
        // Space and no-break space (0xA0) must be entirely key colour, and every other glyph must
        // hold at least one pixel that is not.
        const bool blank = c == ' ' || c == 0xA0;
        EXPECT_EQ(inked, !blank) << name << " byte " << c;
    }
}

// Runs one test instance per listed name, each of which needs name.bft beside name.bmp.
INSTANTIATE_TEST_SUITE_P(GameFonts, BakedFontTest,
                         testing::Values("MainText", "LargeFont", "LargeNum", "AdLibBTRed",
                                         "AdLibBTBlue", "AdLibBTGrey"));

// The edit boxes of the menus are 30 pixels high and write with the menu fonts.
TEST(BakedFontTest, MenuFontsFitTheEditBoxes) {
    for (const char* name : {"AdLibBTRed", "AdLibBTBlue"}) {
        EXPECT_LE(ReadFontFile(BftDir() + name + ".bft").height, 30) << name;
    }
}

// The heads-up display writes the score with a 70-pixel wrap width.
TEST(BakedFontTest, ThreeScoreDigitsFitTheScoreBox) {
    const FontFile font = ReadFontFile(BftDir() + "LargeNum.bft");
    for (unsigned char d = '0'; d <= '9'; ++d) {
        ASSERT_TRUE(font.glyphs.count(d));
        // A digit of width 23 passes (69 pixels), while width 24 fails (72).
        EXPECT_LE(3 * font.glyphs.at(d).width, 70) << "digit " << d;
    }
}

} // namespace
