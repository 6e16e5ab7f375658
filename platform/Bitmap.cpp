#include "platform/Bitmap.h"

#include "platform/Files.h"
#include "platform/KeyedCopy.h"

#include <SDL.h>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// The file as 32-bit pixels in memory order B, G, R, A.
SurfacePtr LoadAsRgba(const std::string& path) {
    SurfacePtr loaded(SDL_LoadBMP(ResolveContentPath(path).c_str()));
    if (!loaded) {
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Rgb PixelOf(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
    std::uint32_t value;
    std::memcpy(&value, row + static_cast<size_t>(x) * 4, sizeof value);
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

} // namespace

std::optional<Surface565> LoadBmp565(const std::string& path) {
    const SurfacePtr rgba = LoadAsRgba(path);
    if (!rgba) {
        return std::nullopt;
    }
    Surface565 result(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            result.At(x, y) = ToRgb565(PixelOf(*rgba, x, y));
        }
    }
    return result;
}

std::optional<Rgb> ReadBmpPixel(const std::string& path, int x, int y) {
    const SurfacePtr rgba = LoadAsRgba(path);
    if (!rgba || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        return std::nullopt;
    }
    return PixelOf(*rgba, x, y);
}

bool SaveBmp24(const std::string& path, const Surface565& surface) {
    const int rowBytes = (surface.width * 3 + 3) & ~3;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes) * surface.height;
    std::string out(54 + imageBytes, '\0');
    auto put32 = [&out](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto put16 = [&out](size_t at, std::uint16_t v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>(v >> 8);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, 54 + imageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(surface.width));
    put32(22, static_cast<std::uint32_t>(surface.height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageBytes);
    for (int y = 0; y < surface.height; ++y) {
        const size_t row = 54 + static_cast<size_t>(surface.height - 1 - y) * rowBytes;
        for (int x = 0; x < surface.width; ++x) {
            const Rgb c = FromRgb565(surface.At(x, y));
            out[row + x * 3] = static_cast<char>(c.b);
            out[row + x * 3 + 1] = static_cast<char>(c.g);
            out[row + x * 3 + 2] = static_cast<char>(c.r);
        }
    }
    return WriteFileAtomically(path, out);
}

void CopyRect(const Surface565& source, int srcX, int srcY, int width, int height,
              Surface565& target, int x, int y, const std::uint16_t* key) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::uint16_t* from = &source.pixels[static_cast<size_t>(srcY) * source.width + srcX];
    std::uint16_t* to = &target.pixels[static_cast<size_t>(y) * target.width + x];
    if (key != nullptr) {
        CopyKeyedRows(from, source.width, to, target.width, width, height, *key);
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(to + static_cast<size_t>(row) * target.width,
                    from + static_cast<size_t>(row) * source.width,
                    static_cast<size_t>(width) * sizeof(std::uint16_t));
    }
}

} // namespace platform
