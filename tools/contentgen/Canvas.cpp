/*
 * Implements the drawing canvas. Four float planes hold unpremultiplied colour (0..255) and
 * coverage (0..1) per pixel, and every drawing call ends in Blend, which lays one colour over one
 * pixel. Ellipses, rounded rectangles, thick lines and rings are first turned into polygons, then
 * filled by a scanline rasteriser that samples four sub-rows per pixel row and measures exact
 * horizontal span coverage. Text goes through SDL_ttf: fonts are opened on first use into a
 * process-wide cache, rendered in white, and only their alpha is kept as coverage. A finished
 * canvas is flattened to a Bitmap, either composited over black or cut out against a key colour.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace wobble::contentgen {

namespace {

constexpr float kPi = 3.14159265f;
// Sample lines per pixel row in FillPolygon; each adds at most 1/4 to a pixel's coverage, so edges
// are resolved vertically in quarters.
constexpr int kSubRows = 4;

// Function-local static so SetFontDirectory can change it; OpenFont reads it only when a font is
// not yet cached, so fonts already opened keep the directory they came from.
std::string& FontDirectory() {
    static std::string directory = "/usr/share/fonts/truetype/dejavu";
    return directory;
}

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Returns a font owned by the static cache, which keeps it open until the program ends; callers
// must not close it. SDL_ttf is started on first need. Outline width is a property of the opened
// font, so each file, size and outline combination is its own entry, e.g. key "name.ttf/20/2".
TTF_Font* OpenFont(const std::string& file, int size, int outline) {
    static std::map<std::string, std::unique_ptr<TTF_Font, FontCloser>> cache;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    const std::string key = file + "/" + std::to_string(size) + "/" + std::to_string(outline);
    auto found = cache.find(key);
    if (found == cache.end()) {
        const std::string path = FontDirectory() + "/" + file;
        std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(path.c_str(), size));
        if (!font) {
            throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        TTF_SetFontOutline(font.get(), outline);
        found = cache.emplace(key, std::move(font)).first;
    }
    return found->second.get();
}

// Renders in opaque white with blended anti-aliasing; only the alpha channel is used later, as
// coverage, and the real colours are applied through Blend. Throws on failure.
SurfacePtr RenderText(TTF_Font* font, const std::string& utf8) {
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
    if (!surface) {
        throw std::runtime_error("cannot render \"" + utf8 + "\": " + TTF_GetError());
    }
    return surface;
}

// Reads pixel (x, y) as a 32-bit value, the format blended rendering produces, and keeps only its
// alpha scaled to 0..1; there is no bounds check, so x and y must lie inside the surface.
float Coverage(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], s->format, &r, &g, &b, &a);
    return static_cast<float>(a) / 255.0f;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Adds the horizontal coverage of the span [a, b) to cov, whose index 0 is pixel x0: whole pixels
// get weight, the two end pixels their covered fraction of it. Example: x0 0, a 1.25, b 3.5,
// weight 0.25 adds 0.1875 to pixel 1, 0.25 to pixel 2 and 0.125 to pixel 3.
void AddSpan(std::vector<float>& cov, float a, float b, int x0, float weight) {
    const float lo = std::max(a, static_cast<float>(x0));
    const float hi = std::min(b, static_cast<float>(x0) + static_cast<float>(cov.size()));
    if (hi <= lo) {
        return;
    }
    const int ia = static_cast<int>(std::floor(lo));
    const int ib = static_cast<int>(std::floor(hi));
    if (ia == ib) {
        cov[static_cast<size_t>(ia - x0)] += (hi - lo) * weight;
        return;
    }
    cov[static_cast<size_t>(ia - x0)] += (static_cast<float>(ia + 1) - lo) * weight;
    for (int i = ia + 1; i < ib; ++i) {
        cov[static_cast<size_t>(i - x0)] += weight;
    }
    // When hi lies exactly on the window's right edge, ib is one past the last pixel and its share
    // is zero, so it is skipped rather than written out of range.
    if (ib - x0 < static_cast<int>(cov.size())) {
        cov[static_cast<size_t>(ib - x0)] += (hi - static_cast<float>(ib)) * weight;
    }
}

} // namespace

// Xorshift step with shifts 13, 17 and 5 on the 32-bit state.
std::uint32_t Random::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^24, so every result is exactly representable as a float
// and 1.0 is never reached.
float Random::Unit() {
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}

// Maps Next onto hi - lo + 1 values by remainder, e.g. Range(1, 6) is 1 plus Next() % 6; hi must
// not be below lo.
int Random::Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1));
}

// Takes effect only for fonts opened after the call, because OpenFont caches by file name, not by
// full path.
void SetFontDirectory(const std::string& directory) {
    FontDirectory() = directory;
}

// All four planes start as copies of the all-zero r_, so every pixel is transparent. Copying r_
// works only because r_ is declared before g_, b_ and a_ and is therefore initialised first.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), r_(static_cast<size_t>(width * height), 0.0f), g_(r_), b_(r_),
      a_(r_) {}

Canvas::Canvas(int width, int height, Rgb background) : Canvas(width, height) {
    std::fill(r_.begin(), r_.end(), static_cast<float>(background.r));
    std::fill(g_.begin(), g_.end(), static_cast<float>(background.g));
    std::fill(b_.begin(), b_.end(), static_cast<float>(background.b));
    std::fill(a_.begin(), a_.end(), 1.0f);
}

// Blending each pixel at coverage 1 replaces the black background outright, giving an opaque copy.
Canvas::Canvas(const Bitmap& picture) : Canvas(picture.Width(), picture.Height(), Rgb{}) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Blend(x, y, picture.Get(x, y), 1.0f);
        }
    }
}

// Over-compositing with unpremultiplied colour: under is how much of the old pixel still shows. On
// a transparent pixel under is 0, so the colour is stored at full strength and alpha alone records
// the coverage. On an opaque pixel with red 200, blending red 100 at coverage 0.25 gives under
// 0.75, alpha 1 and red 175. alpha cannot be zero here because coverage is positive.
void Canvas::Blend(int x, int y, Rgb c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
        return;
    }
    coverage = std::min(coverage, 1.0f);
    const size_t i = static_cast<size_t>(y * width_ + x);
    const float under = a_[i] * (1.0f - coverage);
    const float alpha = coverage + under;
    r_[i] = (static_cast<float>(c.r) * coverage + r_[i] * under) / alpha;
    g_[i] = (static_cast<float>(c.g) * coverage + g_[i] * under) / alpha;
    b_[i] = (static_cast<float>(c.b) * coverage + b_[i] * under) / alpha;
    a_[i] = alpha;
}

// No bounds check; the colour comes back without its alpha, so a half-covered pixel reads at full
// strength.
Rgb Canvas::Get(int x, int y) const {
    const size_t i = static_cast<size_t>(y * width_ + x);
    return {ToByte(r_[i]), ToByte(g_[i]), ToByte(b_[i])};
}

// Outside the canvas counts as uncovered, which lets ToKeyed probe neighbours across the border.
float Canvas::Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0.0f;
    }
    return a_[static_cast<size_t>(y * width_ + x)];
}

// Even-odd scanline fill over the polygon's bounding box clipped to the canvas. For each pixel
// row, sub-rows at y + 0.125, 0.375, 0.625 and 0.875 are cut against every edge; the crossings are
// sorted and paired into spans, and AddSpan accumulates exact horizontal coverage. Each pixel is
// then shaded at its centre and blended once at coverage times opacity. Fewer than three points
// draws nothing.
void Canvas::FillPolygon(const std::vector<Pt>& points, const Shader& shader, float opacity) {
    if (points.size() < 3) {
        return;
    }
    float minX = points[0].x;
    float maxX = minX;
    float minY = points[0].y;
    float maxY = minY;
    for (const Pt& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    if (x1 < x0 || y1 < y0) {
        return;
    }
    std::vector<float> cov(static_cast<size_t>(x1 - x0 + 1));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(cov.begin(), cov.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const Pt& p = points[i];
                const Pt& q = points[(i + 1) % points.size()];
                // The half-open test counts a vertex lying on the sub-row once, not twice, and
                // never matches a horizontal edge, so the division below never has a zero
                // denominator.
                if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy)) {
                    crossings.push_back(p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings alternate entering and leaving the shape; an unpaired last crossing
            // is ignored.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                AddSpan(cov, crossings[i], crossings[i + 1], x0, 1.0f / kSubRows);
            }
        }
        for (int x = x0; x <= x1; ++x) {
            const float c = cov[static_cast<size_t>(x - x0)];
            // Pixels with negligible coverage are skipped so the shader is not called for them;
            // the min guards against float sums slightly above 1.
            if (c > 0.004f) {
                Blend(x, y, shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                      std::min(c, 1.0f) * opacity);
            }
        }
    }
}

void Canvas::FillPolygon(const std::vector<Pt>& points, Rgb c, float opacity) {
    FillPolygon(
        points, [c](float, float) { return c; }, opacity);
}

void Canvas::FillRect(float x, float y, float w, float h, Rgb c, float opacity) {
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c, opacity);
}

void Canvas::FillRect(float x, float y, float w, float h, const Shader& shader, float opacity) {
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, shader, opacity);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgb c, float opacity) {
    FillPolygon(EllipsePoints(cx, cy, rx, ry), c, opacity);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Shader& shader,
                         float opacity) {
    FillPolygon(EllipsePoints(cx, cy, rx, ry), shader, opacity);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, const Shader& shader,
                           float opacity) {
    FillPolygon(RoundRectPoints(x, y, w, h, radius), shader, opacity);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, Rgb c, float opacity) {
    FillPolygon(RoundRectPoints(x, y, w, h, radius), c, opacity);
}

// Draws the segment as a rectangle thickness wide with flat ends and no caps; (nx, ny) is the unit
// normal scaled to half the thickness. Example: (0, 0) to (10, 0) at thickness 4 gives nx 0 and ny
// 2, a box from y -2 to y 2. A zero-length line becomes a dot of that diameter.
void Canvas::Line(Pt a, Pt b, float thickness, Rgb c, float opacity) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) {
        FillEllipse(a.x, a.y, thickness / 2, thickness / 2, c, opacity);
        return;
    }
    const float nx = -dy / len * thickness / 2;
    const float ny = dx / len * thickness / 2;
    FillPolygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c,
        opacity);
}

// Each segment is drawn separately and a disc of the line's diameter fills every interior joint,
// so bends are rounded while both end points stay square; fewer than two points draws nothing.
// Overlapping pieces blend one after another, so with opacity below 1 the joints come out denser.
void Canvas::Stroke(const std::vector<Pt>& points, float thickness, Rgb c, float opacity) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Line(points[i], points[i + 1], thickness, c, opacity);
        if (i + 2 < points.size()) {
            FillEllipse(points[i + 1].x, points[i + 1].y, thickness / 2, thickness / 2, c, opacity);
        }
    }
}

// Builds one polygon for the even-odd fill: the outer loop closed back to its start, a bridge to
// the inner loop, the inner loop in reverse and closed on itself, then the closing edge back to
// the outer start. Both bridge edges lie on the same segment, so their crossings cancel and the
// inner ellipse stays a hole. The inner loop reuses the outer point count so the two loops line
// up.
void Canvas::RingEllipse(float cx, float cy, float rx, float ry, float thickness, Rgb c,
                         float opacity) {
    std::vector<Pt> ring = EllipsePoints(cx, cy, rx, ry);
    const std::vector<Pt> inner =
        EllipsePoints(cx, cy, rx - thickness, ry - thickness, static_cast<int>(ring.size()));
    ring.push_back(ring.front());
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
        ring.push_back(*it);
    }
    ring.push_back(inner.back());
    FillPolygon(ring, c, opacity);
}

// Renders the plain glyphs, and, when the outline width o is above 0, again with the outlined
// font, whose surface is larger by o on each side; the plain fill is therefore placed o pixels in.
// Layers go shadow, outline, fill, so the fill ends on top. The return value is the fill width
// plus both outline sides and the shadow offset, the same padding MeasureText adds.
int Canvas::Text(const TextStyle& style, const std::string& utf8, float x, float y) {
    const int o = style.outlineWidth;
    const SurfacePtr fill = RenderText(OpenFont(style.font, style.size, 0), utf8);
    const SurfacePtr outer =
        o > 0 ? RenderText(OpenFont(style.font, style.size, o), utf8) : nullptr;
    // The shadow follows the widest shape drawn: the outline when there is one, otherwise the
    // fill.
    const SDL_Surface* silhouette = outer ? outer.get() : fill.get();
    const int ix = static_cast<int>(std::lround(x));
    const int iy = static_cast<int>(std::lround(y));
    const int shift = outer ? 0 : o;
    if (style.shadowOffset > 0) {
        for (int yy = 0; yy < silhouette->h; ++yy) {
            for (int xx = 0; xx < silhouette->w; ++xx) {
                Blend(ix + xx + shift + style.shadowOffset, iy + yy + shift + style.shadowOffset,
                      style.shadow, Coverage(silhouette, xx, yy));
            }
        }
    }
    if (outer) {
        for (int yy = 0; yy < outer->h; ++yy) {
            for (int xx = 0; xx < outer->w; ++xx) {
                Blend(ix + xx, iy + yy, style.outline, Coverage(outer.get(), xx, yy));
            }
        }
    }
    for (int yy = 0; yy < fill->h; ++yy) {
        // Gradient by surface row: row 10 of a 21-row surface mixes halfway, and a one-row surface
        // uses the top colour.
        const float t = fill->h > 1 ? static_cast<float>(yy) / static_cast<float>(fill->h - 1) : 0;
        const Rgb c = tools::Mix(style.top, style.bottom, t);
        for (int xx = 0; xx < fill->w; ++xx) {
            Blend(ix + xx + o, iy + yy + o, c, Coverage(fill.get(), xx, yy));
        }
    }
    return fill->w + 2 * o + style.shadowOffset;
}

// Measures with the unoutlined font and adds 2 × outline + shadow offset, so a 100 × 24 string
// with outline 2 and shadow 3 reports 107 × 31. Although static, it still opens the font and
// starts SDL_ttf when needed.
std::pair<int, int> Canvas::MeasureText(const TextStyle& style, const std::string& utf8) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(OpenFont(style.font, style.size, 0), utf8.c_str(), &w, &h) != 0) {
        throw std::runtime_error("cannot measure \"" + utf8 + "\": " + TTF_GetError());
    }
    const int pad = 2 * style.outlineWidth + style.shadowOffset;
    return {w + pad, h + pad};
}

void Canvas::TextCentred(const TextStyle& style, const std::string& utf8, float cx, float cy) {
    const auto [w, h] = MeasureText(style, utf8);
    Text(style, utf8, cx - static_cast<float>(w) / 2, cy - static_cast<float>(h) / 2);
}

// Composites every covered pixel of other at its own alpha times opacity; Blend drops pixels that
// land outside this canvas, so other may overhang the edges.
void Canvas::Draw(const Canvas& other, int x, int y, float opacity) {
    for (int yy = 0; yy < other.height_; ++yy) {
        for (int xx = 0; xx < other.width_; ++xx) {
            const float a = other.a_[static_cast<size_t>(yy * other.width_ + xx)];
            if (a > 0.0f) {
                Blend(x + xx, y + yy, other.Get(xx, yy), a * opacity);
            }
        }
    }
}

// Copies raw plane values, coverage included, instead of blending, so the result matches the
// source pixel for pixel.
Canvas Canvas::Mirrored() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t from = static_cast<size_t>(y * width_ + x);
            const size_t to = static_cast<size_t>(y * width_ + (width_ - 1 - x));
            out.r_[to] = r_[from];
            out.g_[to] = g_[from];
            out.b_[to] = b_[from];
            out.a_[to] = a_[from];
        }
    }
    return out;
}

// Multiplies each colour by its alpha, which composites over black: red 200 at alpha 0.5 becomes
// 100.
Bitmap Canvas::ToBitmap() const {
    Bitmap out(width_, height_, Rgb{});
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y * width_ + x);
            out.Set(x, y, {ToByte(r_[i] * a_[i]), ToByte(g_[i] * a_[i]), ToByte(b_[i] * a_[i])});
        }
    }
    return out;
}

// Coverage is cut at 0.5 with no partial blending, so edges come out hard against the key. The
// outline pass reads coverage from this canvas but writes into a copy, so the ring stays exactly
// one pixel wide around the original shape and uses only the four side neighbours.
Bitmap Canvas::ToKeyed(Rgb key, const Rgb* outline) const {
    Bitmap out(width_, height_, key);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (Alpha(x, y) >= 0.5f) {
                out.Set(x, y, Get(x, y));
            }
        }
    }
    if (outline != nullptr) {
        Bitmap ringed = out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const bool covered = Alpha(x, y) >= 0.5f;
                const bool touches = Alpha(x - 1, y) >= 0.5f || Alpha(x + 1, y) >= 0.5f ||
                                     Alpha(x, y - 1) >= 0.5f || Alpha(x, y + 1) >= 0.5f;
                if (!covered && touches) {
                    ringed.Set(x, y, *outline);
                }
            }
        }
        out = ringed;
    }
    out.KeepKeyExact(key);
    return out;
}

// Point i sits at angle 2π·i/segments, starting at the rightmost point. With no count given, the
// count is 1.5 × the larger radius clamped to 16..160: radius 20 gives 30 points, radius 5 gives
// 16 and radius 200 gives 160.
std::vector<Pt> EllipsePoints(float cx, float cy, float rx, float ry, int segments) {
    if (segments <= 0) {
        segments = std::clamp(static_cast<int>(std::max(rx, ry) * 1.5f), 16, 160);
    }
    std::vector<Pt> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return points;
}

// The radius is first limited to half the width and half the height. Four quarter arcs of nine
// points each, 36 in all, run top-right, bottom-right, bottom-left, top-left; corner k sweeps
// angles (k - 1)·π/2 to k·π/2, and the straight sides are the edges joining one arc's end to the
// next arc's start.
std::vector<Pt> RoundRectPoints(float x, float y, float w, float h, float radius) {
    radius = std::min({radius, w / 2, h / 2});
    std::vector<Pt> points;
    const Pt centres[4] = {{x + w - radius, y + radius},
                           {x + w - radius, y + h - radius},
                           {x + radius, y + h - radius},
                           {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 8; ++i) {
            const float t = kPi / 2 * (static_cast<float>(corner - 1) + static_cast<float>(i) / 8);
            points.push_back({centres[corner].x + radius * std::cos(t),
                              centres[corner].y + radius * std::sin(t)});
        }
    }
    return points;
}

// x is ignored. t is clamped to 0..1 and the divisor is at least 1, so y1 close to or below y0
// never divides by zero; y0 12, y1 40 and y 26 give t 0.5.
Shader VerticalGradient(float y0, Rgb top, float y1, Rgb bottom) {
    return [=](float, float y) {
        const float t = std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
        return tools::Mix(top, bottom, t);
    };
}

// Above 1, the colour is mixed toward white with weight factor - 1, so 1.25 gives weight 0.25;
// below 1 it is Mix(black, c, factor), so 0.6 weights c by 0.6.
Rgb Shade(Rgb c, float factor) {
    if (factor >= 1.0f) {
        return tools::Mix(c, Rgb{255, 255, 255}, factor - 1.0f);
    }
    return tools::Mix(Rgb{0, 0, 0}, c, factor);
}

} // namespace wobble::contentgen
