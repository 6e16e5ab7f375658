#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// The display's pixel format: 5 bits of red, 6 of green, 5 of blue, by truncation.
constexpr std::uint16_t ToRgb565(Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

constexpr Rgb FromRgb565(std::uint16_t p) {
    const int r = (p >> 11) & 31;
    const int g = (p >> 5) & 63;
    const int b = p & 31;
    return Rgb{static_cast<std::uint8_t>((r << 3) | (r >> 2)),
               static_cast<std::uint8_t>((g << 2) | (g >> 4)),
               static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// A picture in the display's format, row after row.
struct Surface565 {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    Surface565() = default;
    Surface565(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    std::uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::uint16_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The largest picture side the game reads, in pixels.
constexpr int kMaxBmpSide = 16384;

// Checks the header of a BMP file's bytes before anything is allocated for its pixels: the
// signature, a known header size, a picture of 1 to kMaxBmpSide pixels a side, one plane, a
// bit depth of 1, 4, 8, 16, 24 or 32 without compression (bit fields allowed at 16 and 32), and
// that the file holds every row it claims. False with the reason in problem otherwise.
bool CheckBmpHeader(const std::string& bytes, std::string& problem);

// The bytes of a BMP file converted to the display format, after CheckBmpHeader; nothing, with
// the reason in problem, when they are not a picture the game reads.
std::optional<Surface565> DecodeBmp565(const std::string& bytes, std::string& problem);

// A BMP file converted to the display format, the file read once; nothing when the file cannot
// be read, with the reason in *problem when asked.
std::optional<Surface565> LoadBmp565(const std::string& path, std::string* problem = nullptr);

// The colour of pixel (x, y) of a BMP file as the file holds it; nothing when the file cannot
// be read or the pixel lies outside the picture.
std::optional<Rgb> ReadBmpPixel(const std::string& path, int x, int y);

// Writes a 24-bit BMP file (atomically); false on failure.
bool SaveBmp24(const std::string& path, const Surface565& surface);

// Copies the rectangle (srcX, srcY, width, height) of source to (x, y) of target. The caller
// has clipped the rectangle to both pictures. With a key, pixels equal to *key are skipped.
void CopyRect(const Surface565& source, int srcX, int srcY, int width, int height,
              Surface565& target, int x, int y, const std::uint16_t* key);

} // namespace platform
