#include "game/presentation/WobFonts.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/presentation/GestionDX.h"
#include "platform/Files.h"
#include "shared/content/ContentError.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

namespace {

constexpr TContentRange kGlyphCountRange{0, 256};

// Line n (1-based) of the file, or the empty text past its end, which no number parses from.
const std::string& LineAt(const std::vector<std::string>& lines, size_t n) {
    static const std::string none;
    return n <= lines.size() ? lines[n - 1] : none;
}

// "A12X30Y0": the character, then width, source x and source y. The search for X starts at the
// second byte, so X and Y are glyph characters too.
TGlyph ParseGlyphLine(const std::string& line, const std::string& file, int lineNumber) {
    if (line.empty()) {
        throw ContentError(file, lineNumber, "missing glyph line");
    }
    const size_t x = line.find('X', 1);
    const size_t y = x == std::string::npos ? std::string::npos : line.find('Y', x + 1);
    if (y == std::string::npos) {
        throw ContentError(file, lineNumber, "glyph line " + QuotedValue(line) + " lacks X or Y");
    }
    TGlyph glyph;
    glyph.Character = static_cast<std::uint8_t>(line[0]);
    glyph.Width = ParseContentInt(line.substr(1, x - 1), file, lineNumber, kSizeRange);
    glyph.SourceX = ParseContentInt(line.substr(x + 1, y - x - 1), file, lineNumber, kSizeRange);
    glyph.SourceY = ParseContentInt(line.substr(y + 1), file, lineNumber, kSizeRange);
    glyph.Present = true;
    return glyph;
}

} // namespace

// The whole file is read and checked before the sheet is loaded, so a malformed file leaves the
// font as it was and holds no picture.
void LoadFont(TWobFont* font, const std::string& filePath, const std::string& directory) {
    const std::vector<std::string> lines = ReadContentLines(filePath);
    const int height = ParseContentInt(LineAt(lines, 2), filePath, 2, kSizeRange);
    const int count = ParseContentInt(LineAt(lines, 3), filePath, 3, kGlyphCountRange);
    std::array<TGlyph, 256> glyphs{};
    for (int i = 0; i < count; ++i) {
        const int lineNumber = 4 + i;
        const TGlyph glyph =
            ParseGlyphLine(LineAt(lines, static_cast<size_t>(lineNumber)), filePath, lineNumber);
        glyphs[glyph.Character] = glyph;
    }

    font->Sheet = LoadSurface(directory + LineAt(lines, 1));
    SetColorKeyFromPixel(font->Sheet, 0, 0);
    font->LineHeight = height;
    font->Height = height;
    font->Glyphs = glyphs;
    font->Loaded = true;
}

void UnloadFont(TWobFont* font) {
    if (font == nullptr || !font->Loaded) {
        return;
    }
    font->Sheet.reset();
    font->Loaded = false;
}

void WriteText(const TWobFont* font, int x, int y, int maxWidth, const std::string& text) {
    if (font == nullptr) {
        return;
    }
    // Pens run in 64 bits: a long text in a tall font goes far past the screen without
    // overflowing, and the blit clips what lies outside.
    std::int64_t penX = x;
    std::int64_t penY = y;
    for (const char ch : text) {
        if (ch == '\r') {
            penY += font->LineHeight;
            penX = x;
            continue;
        }
        const TGlyph& glyph = font->Glyphs[static_cast<std::uint8_t>(ch)];
        if (ch == '\n' || !glyph.Present) {
            continue;
        }
        if (maxWidth > 0 && penX + glyph.Width > std::int64_t{x} + maxWidth) {
            penY += font->LineHeight;
            penX = x;
        }
        if (penX > INT32_MAX / 2 || penY > INT32_MAX / 2) {
            return;
        }
        BlitSurface(font->Sheet, static_cast<int>(penX), static_cast<int>(penY), glyph.SourceX,
                    glyph.SourceY, glyph.Width, font->LineHeight - 1, true);
        penX += glyph.Width;
    }
}

TTextSize MeasureText(const TWobFont* font, int maxWidth, const std::string& text) {
    if (font == nullptr) {
        return {};
    }
    // Sums run in 64 bits and the size is held at the 32-bit limit.
    const auto held = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
    };
    TTextSize size{0, font->LineHeight};
    std::int64_t lineWidth = 0;
    std::int64_t completedLines = 0;
    const auto newLine = [&] {
        lineWidth = 0;
        ++completedLines;
        size.Height = held((completedLines + 1) * font->LineHeight);
    };
    for (const char ch : text) {
        if (ch == '\n') {
            continue;
        }
        if (ch == '\r') {
            newLine();
            continue;
        }
        const TGlyph& glyph = font->Glyphs[static_cast<std::uint8_t>(ch)];
        const int width = glyph.Present ? glyph.Width : 0;
        if (maxWidth > 0 && lineWidth + width >= maxWidth) {
            newLine();
        }
        lineWidth += width;
        size.Width = std::max(size.Width, held(lineWidth));
    }
    return size;
}

void LoadFonts(std::vector<std::unique_ptr<TWobFont>>& fonts) {
    fonts.clear();
    const std::string directory = AppDir + "data/bft/";
    for (const std::string& fileName : platform::ListFiles(directory, ".bft")) {
        auto font = std::make_unique<TWobFont>();
        font->Name = fileName.substr(0, fileName.size() - 4);
        try {
            LoadFont(font.get(), directory + fileName, directory);
        } catch (const ContentError& error) {
            const std::string message =
                std::string("PANIC MODE: Could not load font ") + error.what();
            WriteLog(message);
            std::cerr << message << '\n';
            continue;
        }
        fonts.push_back(std::move(font));
    }
}
