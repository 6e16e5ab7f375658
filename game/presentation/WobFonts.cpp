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

namespace {

std::int64_t GlyphWidth(const TWobFont& font, char ch) {
    const TGlyph& glyph = font.Glyphs[static_cast<std::uint8_t>(ch)];
    return glyph.Present ? glyph.Width : 0;
}

std::int64_t LineWidth(const TWobFont& font, const std::string& line) {
    std::int64_t width = 0;
    for (const char ch : line) {
        width += GlyphWidth(font, ch);
    }
    return width;
}

} // namespace

std::vector<std::string> WrapText(const TWobFont* font, int maxWidth, const std::string& text) {
    std::vector<std::string> lines(1);
    if (font == nullptr) {
        return lines;
    }
    std::int64_t width = 0;
    const auto breakAt = [&](size_t cut, size_t skip) {
        std::string rest = lines.back().substr(cut + skip);
        lines.back().resize(cut);
        width = LineWidth(*font, rest);
        lines.push_back(std::move(rest));
    };
    for (const char ch : text) {
        if (ch == '\n') {
            continue;
        }
        if (ch == '\r') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        const std::int64_t advance = GlyphWidth(*font, ch);
        if (maxWidth > 0 && width + advance > maxWidth) {
            std::string& line = lines.back();
            const size_t space = line.rfind(' ');
            if (ch == ' ') {
                breakAt(line.size(), 0);
                continue;
            }
            if (space != std::string::npos && space > 0) {
                breakAt(space, 1);
            }
            // What follows the space may still leave no room: the word is then broken.
            if (width + advance > maxWidth && !lines.back().empty()) {
                breakAt(lines.back().size(), 0);
            }
        }
        lines.back() += ch;
        width += advance;
    }
    return lines;
}

void WriteText(const TWobFont* font, int x, int y, int maxWidth, const std::string& text) {
    if (font == nullptr) {
        return;
    }
    // Pens run in 64 bits: a long text in a tall font goes far past the screen without
    // overflowing, and the blit clips what lies outside.
    std::int64_t penY = y;
    for (const std::string& line : WrapText(font, maxWidth, text)) {
        std::int64_t penX = x;
        for (const char ch : line) {
            const TGlyph& glyph = font->Glyphs[static_cast<std::uint8_t>(ch)];
            if (!glyph.Present) {
                continue;
            }
            if (penX > INT32_MAX / 2 || penY > INT32_MAX / 2) {
                return;
            }
            BlitSurface(font->Sheet, static_cast<int>(penX), static_cast<int>(penY), glyph.SourceX,
                        glyph.SourceY, glyph.Width, font->LineHeight - 1, true);
            penX += glyph.Width;
        }
        penY += font->LineHeight;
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
    const std::vector<std::string> lines = WrapText(font, maxWidth, text);
    std::int64_t width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, LineWidth(*font, line));
    }
    return {held(width), held(static_cast<std::int64_t>(lines.size()) * font->LineHeight)};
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
