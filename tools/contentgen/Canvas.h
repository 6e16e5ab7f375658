// Drawing surface of the content generator: colour with coverage per pixel, shapes filled with
// anti-aliased edges, gradients and text. A finished canvas becomes a 24-bit picture, either
// opaque or keyed (pixels left uncovered take the key colour).
#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wobble::contentgen {

using tools::Bitmap;
using tools::Rgb;

struct Pt {
    float x = 0;
    float y = 0;
};

// Deterministic pseudo-random numbers (the same pictures and sounds on every build).
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    std::uint32_t Next();
    // A number in [0, 1).
    float Unit();
    // A whole number in [lo, hi].
    int Range(int lo, int hi);

  private:
    std::uint32_t state_;
};

using Shader = std::function<Rgb(float x, float y)>;

struct TextStyle {
    std::string font = "DejaVuSans-Bold.ttf";
    int size = 20;
    Rgb top{255, 255, 255};
    Rgb bottom{255, 255, 255};
    Rgb outline{0, 0, 0};
    int outlineWidth = 0;
    Rgb shadow{0, 0, 0};
    int shadowOffset = 0;
};

class Canvas {
  public:
    Canvas(int width, int height);                 // fully transparent
    Canvas(int width, int height, Rgb background); // opaque
    explicit Canvas(const Bitmap& picture);        // opaque copy of a picture

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Lays colour c over pixel (x, y) with the given coverage (0 to 1).
    void Blend(int x, int y, Rgb c, float coverage);
    Rgb Get(int x, int y) const;
    float Alpha(int x, int y) const;

    void FillPolygon(const std::vector<Pt>& points, const Shader& shader, float opacity = 1.0f);
    void FillPolygon(const std::vector<Pt>& points, Rgb c, float opacity = 1.0f);
    void FillRect(float x, float y, float w, float h, Rgb c, float opacity = 1.0f);
    void FillRect(float x, float y, float w, float h, const Shader& shader, float opacity = 1.0f);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgb c, float opacity = 1.0f);
    void FillEllipse(float cx, float cy, float rx, float ry, const Shader& shader,
                     float opacity = 1.0f);
    void FillRoundRect(float x, float y, float w, float h, float radius, const Shader& shader,
                       float opacity = 1.0f);
    void FillRoundRect(float x, float y, float w, float h, float radius, Rgb c,
                       float opacity = 1.0f);
    void Line(Pt a, Pt b, float thickness, Rgb c, float opacity = 1.0f);
    // A line through several points with round joints.
    void Stroke(const std::vector<Pt>& points, float thickness, Rgb c, float opacity = 1.0f);
    void RingEllipse(float cx, float cy, float rx, float ry, float thickness, Rgb c,
                     float opacity = 1.0f);

    // Draws UTF-8 text with its top-left corner at (x, y); returns its width.
    int Text(const TextStyle& style, const std::string& utf8, float x, float y);
    // Width and height that Text would cover.
    static std::pair<int, int> MeasureText(const TextStyle& style, const std::string& utf8);
    // Text centred on (cx, cy).
    void TextCentred(const TextStyle& style, const std::string& utf8, float cx, float cy);

    // Copies another canvas over this one at (x, y), with its coverage.
    void Draw(const Canvas& other, int x, int y, float opacity = 1.0f);
    // Mirror image, left to right.
    Canvas Mirrored() const;

    // Opaque picture: uncovered pixels come out black.
    Bitmap ToBitmap() const;
    // Keyed picture: pixels at least half covered keep their colour, others take the key; an
    // outline colour, when given, rings the covered shape with one pixel.
    Bitmap ToKeyed(Rgb key, const Rgb* outline = nullptr) const;

  private:
    int width_;
    int height_;
    std::vector<float> r_, g_, b_, a_;
};

// Polygon approximations.
std::vector<Pt> EllipsePoints(float cx, float cy, float rx, float ry, int segments = 0);
std::vector<Pt> RoundRectPoints(float x, float y, float w, float h, float radius);
// A vertical gradient from top colour at y0 to bottom colour at y1.
Shader VerticalGradient(float y0, Rgb top, float y1, Rgb bottom);
Rgb Shade(Rgb c, float factor); // factor above 1 lightens toward white, below 1 darkens

// Directory of the DejaVu fonts.
void SetFontDirectory(const std::string& directory);

} // namespace wobble::contentgen
