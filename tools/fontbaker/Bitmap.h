// A 24-bit picture in memory and its BMP file form, shared by the content tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wobble::tools {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

// The 16-bit (RGB565) value the game stores for a file colour: each channel truncated.
std::uint16_t ToRgb565(Rgb c);

// Linear mix of two colours, t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, float t);

class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb Get(int x, int y) const;
    void Set(int x, int y, Rgb c);
    // Blends c over the pixel with the given opacity (0 to 1); outside pixels are ignored.
    void Blend(int x, int y, Rgb c, float alpha);
    void FillRect(int x, int y, int w, int h, Rgb c);
    // Copies the whole of src with its top-left corner at (x, y); pixels equal to key are skipped
    // when skipKey is set.
    void Paste(const Bitmap& src, int x, int y, bool skipKey = false, Rgb key = {});

    // Moves every pixel that is not key but converts to the key's 16-bit value one step away,
    // so that only key-coloured pixels become transparent in the game.
    void KeepKeyExact(Rgb key);

    // Writes an uncompressed 24-bit BMP; throws std::runtime_error on failure.
    void SaveBmp(const std::string& path) const;
    // Reads an uncompressed 24-bit BMP; throws std::runtime_error on failure.
    static Bitmap LoadBmp(const std::string& path);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

} // namespace wobble::tools
