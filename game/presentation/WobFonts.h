#pragma once

#include "game/presentation/GestionDX.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TGlyph {
    std::uint8_t Character = 0;
    std::int32_t SourceX = 0;
    std::int32_t SourceY = 0;
    std::int32_t Width = 0; // also the horizontal advance
    bool Present = false;
};

// A bitmap font: one glyph sheet and, per byte value, where its glyph lies in the sheet.
class TWobFont {
  public:
    bool Loaded = false;
    TSurfaceRef Sheet; // keyed transparent with its pixel (0, 0)
    std::array<TGlyph, 256> Glyphs{};
    std::int32_t LineHeight = 0; // glyphs are LineHeight - 1 pixels tall
    std::int32_t Height = 0;
    std::string Name; // file name without ".bft"
};

struct TTextSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Reads the .bft file at filePath; directory is put in front of the sheet's picture name.
// Throws ContentError when a number of the file does not parse.
void LoadFont(TWobFont* font, const std::string& filePath, const std::string& directory);
void UnloadFont(TWobFont* font);

// The lines text (Windows-1252 bytes) takes: '\r' starts a line and '\n' is ignored. A maxWidth
// above 0 keeps each line within maxWidth pixels by breaking it at its last space (the space is
// dropped); a word wider than maxWidth on its own is broken where it reaches the edge.
std::vector<std::string> WrapText(const TWobFont* font, int maxWidth, const std::string& text);
// Draws the lines of WrapText one under the other, the first glyph's top-left corner at (x, y).
void WriteText(const TWobFont* font, int x, int y, int maxWidth, const std::string& text);
// The size the lines of WrapText take: the widest line, and a line height per line.
TTextSize MeasureText(const TWobFont* font, int maxWidth, const std::string& text);

// Frees the fonts held, then loads every data/bft/*.bft file, listed by name. A file that
// cannot be read is reported (log and standard error) and left out.
void LoadFonts(std::vector<std::unique_ptr<TWobFont>>& fonts);
