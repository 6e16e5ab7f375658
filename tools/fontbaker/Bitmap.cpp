/*
 * Keeps a picture as a row-major vector of 8-bit RGB pixels and moves it to and from uncompressed
 * 24-bit BMP files. Set, Blend and FillRect drop points outside the picture, so drawing code may
 * pass them; Get does no check and needs a point inside. The RGB565 conversion lets KeepKeyExact
 * stop ordinary pixels from matching the colour key in the game. Little-endian helpers write and
 * read the 54-byte header, and rows are stored bottom-up, each padded to four bytes.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace wobble::tools {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so the bytes come out little-endian: 54 is written as 36 00 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The caller must have checked that at + 3 lies inside in.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8) |
           (static_cast<std::uint32_t>(in[at + 2]) << 16) |
           (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

std::uint8_t Channel(float v) {
    // Rounds to nearest, then clamps, so a result like 255.6 stays 255 instead of wrapping.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

std::uint16_t ToRgb565(Rgb c) {
    // Keeps the top 5, 6 and 5 bits: (200, 100, 50) gives 25, 25 and 6, so 51200 + 800 + 6 =
    // 52006.
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

Rgb Mix(Rgb a, Rgb b, float t) {
    // The channels are promoted to int, so b - a may be negative: a.r 200, b.r 100, t 0.25 gives
    // 175.
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t),
            Channel(a.b + (b.b - a.b) * t)};
}

Bitmap::Bitmap(int width, int height, Rgb fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Rgb Bitmap::Get(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Bitmap::Set(int x, int y, Rgb c) {
    if (Contains(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = c;
    }
}

void Bitmap::Blend(int x, int y, Rgb c, float alpha) {
    // Zero opacity changes nothing and 1 or more replaces the pixel, so Mix only sees t strictly
    // between 0 and 1.
    if (!Contains(x, y) || alpha <= 0.0f) {
        return;
    }
    Set(x, y, alpha >= 1.0f ? c : Mix(Get(x, y), c, alpha));
}

void Bitmap::FillRect(int x, int y, int w, int h, Rgb c) {
    // The bounds are clipped first, so a rectangle partly off the picture fills only its visible
    // part; zero or negative w or h fills nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            Set(xx, yy, c);
        }
    }
}

void Bitmap::Paste(const Bitmap& src, int x, int y, bool skipKey, Rgb key) {
    for (int yy = 0; yy < src.Height(); ++yy) {
        for (int xx = 0; xx < src.Width(); ++xx) {
            const Rgb c = src.Get(xx, yy);
            if (!(skipKey && c == key)) {
                Set(x + xx, y + yy, c);
            }
        }
    }
}

void Bitmap::KeepKeyExact(Rgb key) {
    const std::uint16_t key565 = ToRgb565(key);
    for (Rgb& c : pixels_) {
        // With key (255, 0, 255), the pixel (250, 2, 252) has the same 565 value; its green
        // becomes 6, whose 565 green is 1 instead of 0.
        if (c != key && ToRgb565(c) == key565) {
            // Green has the finest step; moving it by one 565 step keeps the look.
            c.g =
                c.g >= 4 ? static_cast<std::uint8_t>(c.g - 4) : static_cast<std::uint8_t>(c.g + 4);
        }
    }
}

void Bitmap::SaveBmp(const std::string& path) const {
    // Three bytes a pixel, rounded up to a multiple of four: width 5 gives 15 bytes, padded to 16.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(height_);
    std::vector<std::uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 54 + dataSize);
    PutU32(out, 0);
    // The pixel data offset: the 14-byte file header plus the 40-byte info header.
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(width_));
    // A positive height marks bottom-up row order, which the loop below follows.
    PutU32(out, static_cast<std::uint32_t>(height_));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, dataSize);
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Rgb c = Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width_) * 3; pad < rowSize; ++pad) {
            out.push_back(0);
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The stream state after write covers both a failed open and a failed write.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

Bitmap Bitmap::LoadBmp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below reports as
    // not a BMP.
    const std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    if (in.size() < 54 || in[0] != 'B' || in[1] != 'M') {
        throw std::runtime_error(path + ": not a BMP file");
    }
    const std::uint32_t offset = GetU32(in, 10);
    const auto width = static_cast<std::int32_t>(GetU32(in, 18));
    const auto rawHeight = static_cast<std::int32_t>(GetU32(in, 22));
    if (GetU16(in, 28) != 24 || GetU32(in, 30) != 0 || width <= 0 || rawHeight == 0) {
        throw std::runtime_error(path + ": only uncompressed 24-bit BMP files are read");
    }
    // A negative height means the rows are stored top-down.
    const int height = std::abs(rawHeight);
    const std::size_t rowSize = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    // Checks that every padded row lies inside the file before any pixel is read.
    if (in.size() < offset + rowSize * static_cast<std::size_t>(height)) {
        throw std::runtime_error(path + ": file is cut short");
    }
    Bitmap result(width, height, {});
    for (int row = 0; row < height; ++row) {
        // With a positive height of 4, file row 0 goes to y 3; with a negative height it goes to y
        // 0.
        const int y = rawHeight > 0 ? height - 1 - row : row;
        const std::size_t at = offset + rowSize * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = at + static_cast<std::size_t>(x) * 3;
            result.Set(x, y, {in[p + 2], in[p + 1], in[p]});
        }
    }
    return result;
}

} // namespace wobble::tools
