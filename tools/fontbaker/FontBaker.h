// Bakes a TrueType font into the game's bitmap-font pair: a glyph sheet (24-bit BMP) and the
// .bft text file that says where each Windows-1252 character lies in it.
#pragma once

#include "Bitmap.h"

#include <string>
#include <vector>

namespace wobble::tools {

struct FontStyle {
    std::string fontPath;
    int size = 16;
    Rgb fillTop{255, 255, 255};
    Rgb fillBottom{255, 255, 255};
    Rgb outline{0, 0, 0};
    int outlineWidth = 1;
    Rgb shadow{0, 0, 0};
    int shadowOffset = 0;
    Rgb key{255, 0, 255};
};

struct BakedGlyph {
    unsigned char character = 0;
    int x = 0;
    int y = 0;
    int width = 0;
};

struct BakedFont {
    Bitmap sheet;
    int lineHeight = 0;
    std::vector<BakedGlyph> glyphs;
};

// Every printable Windows-1252 byte: 0x20 to 0x7E and 0x80 to 0xFF less the undefined ones.
std::vector<unsigned char> PrintableCp1252();

// Renders every printable character; throws std::runtime_error when the font cannot be used.
BakedFont BakeFont(const FontStyle& style);

// Writes name.bmp and name.bft into directory (which must exist).
void WriteFont(const BakedFont& font, const std::string& directory, const std::string& name);

} // namespace wobble::tools
