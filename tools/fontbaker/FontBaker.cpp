/*
 * Renders each printable Windows-1252 character of a TrueType font with SDL_ttf, draws it into a
 * key-coloured cell with optional shadow, outline and vertical fill gradient, trims the cell to
 * its ink, and packs the cells left to right into rows of a 1024-pixel-wide sheet. BakeFont first
 * lays out every glyph position, then creates the sheet at its final height, pastes the cells and
 * moves stray colours off the key. WriteFont saves the sheet as BMP beside a CRLF text file
 * listing the line height and each glyph's byte, width and position.
 */
#include "FontBaker.h"

#include "platform/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace wobble::tools {

namespace {

// These deleters let unique_ptr close the fonts and free the surfaces on every path, including
// when an exception leaves BakeFont.
struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

constexpr int kSheetWidth = 1024;

FontPtr OpenFont(const FontStyle& style, int outline) {
    // Outline 0 gives the font used for the fill; a positive outline gives the second font, whose
    // renderings form the outline.
    FontPtr font(TTF_OpenFont(style.fontPath.c_str(), style.size));
    if (!font) {
        throw std::runtime_error("cannot open font " + style.fontPath + ": " + TTF_GetError());
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font.get(), outline);
    return font;
}

// Coverage (0 to 1) of a pixel of a blended rendering, or 0 outside it.
float Coverage(const SDL_Surface* s, int x, int y) {
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return 0.0f;
    }
    // Blended renderings have 32-bit pixels, so the row is read as 32-bit values; only the alpha
    // is used.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return static_cast<float>(a) / 255.0f;
}

// Blank characters (the spaces) render to nothing: the renderer refuses text without ink.
SurfacePtr Render(TTF_Font* font, const std::string& text) {
    const SDL_Color white{255, 255, 255, 255};
    // Rendered in white because only the alpha is read later; the colours come from the style.
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), white));
}

// Draws one character into a cell of the glyph's width and the line height less one row.
Bitmap DrawGlyph(const FontStyle& style, TTF_Font* fill, TTF_Font* outline, const std::string& text,
                 int width, int cellHeight) {
    // The cell starts all key colour, so every pixel left untouched stays transparent.
    Bitmap cell(width, cellHeight, style.key);
    const int o = style.outlineWidth;
    const SurfacePtr inner = Render(fill, text);
    const SurfacePtr outer = o > 0 ? Render(outline, text) : nullptr;
    if (!inner) {
        return cell;
    }
    const SDL_Surface* silhouette = outer ? outer.get() : inner.get();
    // The outline surface already starts at (0, 0), while the fill is drawn at (o, o), so a fill
    // silhouette needs the same shift.
    const int shift = outer ? 0 : o;
    if (style.shadowOffset > 0) {
        for (int y = 0; y < silhouette->h; ++y) {
            for (int x = 0; x < silhouette->w; ++x) {
                // Pixels at least half covered count as ink; the shadow is drawn first so outline
                // and fill cover it, and offset 2 moves it 2 pixels right and down.
                if (Coverage(silhouette, x, y) >= 0.5f) {
                    cell.Set(x + shift + style.shadowOffset, y + shift + style.shadowOffset,
                             style.shadow);
                }
            }
        }
    }
    if (outer) {
        for (int y = 0; y < outer->h; ++y) {
            for (int x = 0; x < outer->w; ++x) {
                if (Coverage(outer.get(), x, y) >= 0.5f) {
                    cell.Set(x, y, style.outline);
                }
            }
        }
    }
    for (int y = 0; y < inner->h; ++y) {
        // t runs from 0 on the top row to 1 on the bottom: with 11 rows, row 5 gets 0.5, halfway
        // between fillTop and fillBottom.
        const float t = inner->h > 1 ? static_cast<float>(y) / static_cast<float>(inner->h - 1) : 0;
        const Rgb colour = Mix(style.fillTop, style.fillBottom, t);
        for (int x = 0; x < inner->w; ++x) {
            const float a = Coverage(inner.get(), x, y);
            const int cx = x + o;
            const int cy = y + o;
            if (!cell.Contains(cx, cy)) {
                continue;
            }
            if (cell.Get(cx, cy) == style.key) {
                // Over the transparent background an edge is either in or out.
                if (a >= 0.5f) {
                    cell.Set(cx, cy, colour);
                }
            } else {
                // Over outline or shadow the edge is blended, so the anti-aliased fill shades into
                // an actual colour.
                cell.Blend(cx, cy, colour, a);
            }
        }
    }
    return cell;
}

// The glyph cut to its ink: the outline already parts neighbouring letters, so the font's own
// side bearings would space them too widely. A glyph without ink (a space) keeps the font's
// advance.
Bitmap TightGlyph(const Bitmap& cell, Rgb key, int advance) {
    // first starts past the last column and last at -1, so any ink pixel narrows them; last
    // staying -1 means the cell has no ink.
    int first = cell.Width();
    int last = -1;
    for (int x = 0; x < cell.Width(); ++x) {
        for (int y = 0; y < cell.Height(); ++y) {
            if (cell.Get(x, y) != key) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    if (last < 0) {
        return Bitmap(advance, cell.Height(), key);
    }
    Bitmap tight(last - first + 1, cell.Height(), key);
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = first; x <= last; ++x) {
            tight.Set(x - first, y, cell.Get(x, y));
        }
    }
    return tight;
}

} // namespace

std::vector<unsigned char> PrintableCp1252() {
    std::vector<unsigned char> result;
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x7F) {
            continue;
        }
        // Bytes the code page leaves undefined have code point 0 and are left out.
        if (platform::Windows1252ToUnicode(static_cast<unsigned char>(c)) != 0) {
            result.push_back(static_cast<unsigned char>(c));
        }
    }
    return result;
}

BakedFont BakeFont(const FontStyle& style) {
    // Starts SDL_ttf only if it is not already running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    const FontPtr fill = OpenFont(style, 0);
    const FontPtr outline = style.outlineWidth > 0 ? OpenFont(style, style.outlineWidth) : nullptr;
    // Room for the outline on both sides plus the shadow: outline 1 and shadow 2 add 4 pixels to
    // the cell height and to each measured width.
    const int pad = 2 * style.outlineWidth + style.shadowOffset;
    const int cellHeight = TTF_FontHeight(fill.get()) + pad;

    BakedFont font;
    // Each sheet row takes cellHeight plus a one-pixel gap, and the line height is that same step.
    font.lineHeight = cellHeight + 1;
    std::vector<Bitmap> cells;
    // One pixel of margin keeps pixel (0, 0), which gives the colour key, free of glyphs.
    int x = 1;
    int y = 1;
    for (const unsigned char c : PrintableCp1252()) {
        // The soft hyphen has no ink of its own; text on screen never breaks there, so it is
        // shown as a plain hyphen.
        const std::string text =
            c == 0xAD ? std::string("-")
                      : platform::Windows1252ToUtf8(std::string(1, static_cast<char>(c)));
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(fill.get(), text.c_str(), &w, &h) != 0) {
            throw std::runtime_error(std::string("cannot measure a glyph: ") + TTF_GetError());
        }
        // The cell is two columns wider than the measured width plus pad; a glyph without ink is
        // then given w, the font's advance, as its width.
        const Bitmap cell =
            TightGlyph(DrawGlyph(style, fill.get(), outline.get(), text, w + pad + 2, cellHeight),
                       style.key, w);
        // Starts a new row when the glyph and its one-pixel gap would pass the sheet's right edge.
        if (x + cell.Width() + 1 > kSheetWidth) {
            x = 1;
            y += cellHeight + 1;
        }
        font.glyphs.push_back({c, x, y, cell.Width()});
        cells.push_back(cell);
        x += cell.Width() + 1;
    }
    // The height is known only once the last row is placed, so the cells are kept and pasted
    // afterwards; glyphs and cells share indices.
    font.sheet = Bitmap(kSheetWidth, y + cellHeight + 1, style.key);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        font.sheet.Paste(cells[i], font.glyphs[i].x, font.glyphs[i].y);
    }
    // Done after pasting, so blended edge colours that convert to the key's 16-bit value are moved
    // off it.
    font.sheet.KeepKeyExact(style.key);
    return font;
}

void WriteFont(const BakedFont& font, const std::string& directory, const std::string& name) {
    font.sheet.SaveBmp(directory + "/" + name + ".bmp");
    std::ofstream out(directory + "/" + name + ".bft", std::ios::binary | std::ios::trunc);
    // Every line ends in CRLF; each glyph line holds its raw byte, then width, X and Y, so 'A' 9
    // pixels wide at (12, 1) gives A9X12Y1.
    out << name << ".bmp\r\n" << font.lineHeight << "\r\n" << font.glyphs.size() << "\r\n";
    for (const BakedGlyph& g : font.glyphs) {
        out << static_cast<char>(g.character) << g.width << 'X' << g.x << 'Y' << g.y << "\r\n";
    }
    if (!out) {
        throw std::runtime_error("cannot write " + directory + "/" + name + ".bft");
    }
}

} // namespace wobble::tools
