/*
 * Makes the second player's recoloured pictures. Recoloured swaps red and blue in a single RGB565
 * pixel. SecondPlayerColours applies it to a copy of a picture. SecondPlayerSurface keeps one
 * recoloured surface per file name and colour key in a map that owns it, and builds it again when
 * the source's size changes.
 */
#include "game/drawing/PlayerLook.h"

#include "game/presentation/GestionDX.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// The copies, by the picture's file and colour key (-1 for none).
std::map<std::pair<std::string, int>, std::unique_ptr<TWobSurface>> copies;

std::uint16_t Recoloured(std::uint16_t pixel) {
    const platform::Rgb c = platform::FromRgb565(pixel);
    // Only a strictly dominant blue is swapped; a tie with red or green leaves the pixel alone.
    if (c.b <= c.r || c.b <= c.g) {
        return pixel;
    }
    return platform::ToRgb565({c.b, c.g, c.r});
}

} // namespace

platform::Surface565 SecondPlayerColours(const platform::Surface565& picture,
                                         const std::uint16_t* key) {
    platform::Surface565 copy = picture;
    for (std::uint16_t& pixel : copy.pixels) {
        if (key != nullptr && pixel == *key) {
            continue;
        }
        const std::uint16_t recoloured = Recoloured(pixel);
        // A pixel whose swap would equal the key keeps its old colour, so no new transparent holes
        // appear.
        if (key == nullptr || recoloured != *key) {
            pixel = recoloured;
        }
    }
    return copy;
}

TWobSurface* SecondPlayerSurface(TWobSurface* surface) {
    if (surface == nullptr || !surface->Picture) {
        return surface;
    }
    const int key = surface->ColorKey ? *surface->ColorKey : -1;
    // operator[] adds an empty entry the first time a file and key are seen. The map owns the
    // copy, so the pointer returned stays valid only as long as the map keeps it.
    std::unique_ptr<TWobSurface>& copy = copies[{surface->FileName, key}];
    // A size mismatch means the source picture has changed, so the copy is built again from it.
    if (!copy || copy->Width() != surface->Width() || copy->Height() != surface->Height()) {
        copy = std::make_unique<TWobSurface>(surface->FileName);
        copy->ColorKey = surface->ColorKey;
        copy->Picture = SecondPlayerColours(*surface->Picture,
                                            surface->ColorKey ? &*surface->ColorKey : nullptr);
    }
    return copy.get();
}
