/*
 * Decodes BMP bytes into 16-bit 5-6-5 surfaces, after checking the header's sizes against the file
 * length. Plain 24-bit pictures with a 40-byte header are converted directly. Every other accepted
 * format goes through SDL's loader, converted to 32-bit ARGB and then packed. The file also reads
 * a single pixel, writes 24-bit bottom-up BMP files atomically, and copies rectangles between
 * surfaces, with an optional colour key.
 */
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

// Little-endian: the byte at at+3 is shifted in first, so 36 00 00 00 gives 54. It does no bounds
// check, so callers keep at+3 inside bytes.
std::uint32_t Read32(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

std::uint16_t Read16(const std::string& bytes, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

constexpr size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

// Expects the 4-byte ARGB8888 pixels that DecodeRgba produces, with red in bits 16 to 23. Rows are
// stepped by pitch.
Rgb PixelOf(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
    std::uint32_t value;
    std::memcpy(&value, row + static_cast<size_t>(x) * 4, sizeof value);
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

} // namespace

// 26 bytes cover the file header and the shortest, 12-byte info header, so every read in the first
// branch stays in bounds. The longer headers are read only once bytes holds them whole. A negative
// height marks top-down rows and is counted by its size.
bool CheckBmpHeader(const std::string& bytes, std::string& problem) {
    if (bytes.size() < kFileHeaderSize + 12 || bytes.compare(0, 2, "BM") != 0) {
        problem = "not a BMP file";
        return false;
    }
    const std::uint32_t pixelsAt = Read32(bytes, 10);
    const std::uint32_t infoSize = Read32(bytes, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t depth = 0;
    std::uint32_t compression = kCompressionNone;
    if (infoSize == 12) {
        width = Read16(bytes, 18);
        height = Read16(bytes, 20);
        planes = Read16(bytes, 22);
        depth = Read16(bytes, 24);
    } else if (infoSize >= 40 && infoSize <= 124 && bytes.size() >= kFileHeaderSize + infoSize) {
        width = static_cast<std::int32_t>(Read32(bytes, 18));
        height = static_cast<std::int32_t>(Read32(bytes, 22));
        planes = Read16(bytes, 26);
        depth = Read16(bytes, 28);
        compression = Read32(bytes, 30);
    } else {
        problem = "unknown BMP header";
        return false;
    }
    height = height < 0 ? -height : height;
    if (width < 1 || height < 1 || width > kMaxBmpSide || height > kMaxBmpSide) {
        problem = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels (1 to " + std::to_string(kMaxBmpSide) + " a side)";
        return false;
    }
    const bool knownDepth =
        depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    const bool bitFields = compression == kCompressionBitFields && (depth == 16 || depth == 32);
    if (planes != 1 || !knownDepth || (compression != kCompressionNone && !bitFields)) {
        problem = "unsupported BMP format (" + std::to_string(depth) + " bits, compression " +
                  std::to_string(compression) + ")";
        return false;
    }
    // Rows are padded to 4 bytes. Example: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16
    // bytes. The sums are 64-bit, so a huge claimed offset or size compares correctly against the
    // file length.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    const std::uint64_t needed =
        std::uint64_t{pixelsAt} + rowBytes * static_cast<std::uint64_t>(height);
    // The pixels must start after both headers, and every row must fit inside the file.
    if (pixelsAt < kFileHeaderSize + infoSize || needed > bytes.size()) {
        problem = "the file holds " + std::to_string(bytes.size()) + " bytes, its header claims " +
                  std::to_string(needed);
        return false;
    }
    return true;
}

namespace {

// The bytes of a BMP file as 32-bit pixels in memory order B, G, R, A, the header checked first.
SurfacePtr DecodeRgba(const std::string& bytes, std::string& problem) {
    if (!CheckBmpHeader(bytes, problem)) {
        return nullptr;
    }
    // The source is closed by SDL_LoadBMP_RW, whose second argument asks for that. Converting to
    // ARGB8888 gives the 4-byte pixels that FromArgb and PixelOf read.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePtr loaded(source != nullptr ? SDL_LoadBMP_RW(source, 1) : nullptr);
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                           : nullptr);
    if (!rgba) {
        problem = SDL_GetError();
    }
    return rgba;
}

SurfacePtr LoadAsRgba(const std::string& path, std::string& problem) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, &problem)) {
        return nullptr;
    }
    return DecodeRgba(bytes, problem);
}

// A 24-bit picture without compression, after CheckBmpHeader: each row of the file converted
// straight into the picture's row, bottom-up rows turned over.
Surface565 DecodeRgb24(const std::string& bytes) {
    const std::uint32_t pixelsAt = Read32(bytes, 10);
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto storedHeight = static_cast<std::int32_t>(Read32(bytes, 22));
    const bool topDown = storedHeight < 0;
    const std::int32_t height = topDown ? -storedHeight : storedHeight;
    // This is the same padded stride that CheckBmpHeader used to prove that every row lies inside
    // bytes.
    const size_t rowBytes = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + pixelsAt;
    Surface565 result(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* from =
            data + static_cast<size_t>(topDown ? y : height - 1 - y) * rowBytes;
        std::uint16_t* to = result.pixels.data() + static_cast<size_t>(y) * width;
        // Each pixel but the row's last is read as four bytes (blue, green, red and the next
        // pixel's blue) and its three colours shifted into place at once; the last one byte by
        // byte, as the file may end with it.
        std::int32_t x = 0;
        // The shifts take the loaded value with the first byte lowest, as a little-endian load
        // gives. Example: pure red, bytes 00 00 FF, is 0xFF0000, and 0xFF0000 >> 8 & 0xF800 gives
        // 0xF800.
        for (; x + 1 < width; ++x, from += 3) {
            std::uint32_t bgr = 0;
            std::memcpy(&bgr, from, sizeof bgr);
            to[x] = static_cast<std::uint16_t>(((bgr >> 8) & 0xF800) | ((bgr >> 5) & 0x07E0) |
                                               ((bgr >> 3) & 0x001F));
        }
        // The loop stops one pixel short, so from now points at the row's last pixel. It is read
        // byte by byte, so nothing past the end of the file is touched.
        if (x < width) {
            to[x] = ToRgb565(Rgb{from[2], from[1], from[0]});
        }
    }
    return result;
}

// SDL's 32-bit pixels (A, R, G, B from the high byte down), row by row.
Surface565 FromArgb(const SDL_Surface& rgba) {
    Surface565 result(rgba.w, rgba.h);
    for (int y = 0; y < rgba.h; ++y) {
        const auto* from = static_cast<const std::uint8_t*>(rgba.pixels) +
                           static_cast<size_t>(y) * static_cast<size_t>(rgba.pitch);
        std::uint16_t* to = result.pixels.data() + static_cast<size_t>(y) * rgba.w;
        for (int x = 0; x < rgba.w; ++x, from += 4) {
            std::uint32_t value;
            std::memcpy(&value, from, sizeof value);
            to[x] = ToRgb565(Rgb{static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value)});
        }
    }
    return result;
}

// Called only after CheckBmpHeader passed, so the 40-byte header is inside bytes. Larger headers
// and bit-field pixels take the SDL path.
bool IsPlainRgb24(const std::string& bytes) {
    return Read32(bytes, 14) == 40 && Read16(bytes, 28) == 24 &&
           Read32(bytes, 30) == kCompressionNone;
}

} // namespace

// When the check fails, DecodeRgba checks again and returns null with the same problem text.
std::optional<Surface565> DecodeBmp565(const std::string& bytes, std::string& problem) {
    if (CheckBmpHeader(bytes, problem) && IsPlainRgb24(bytes)) {
        return DecodeRgb24(bytes);
    }
    const SurfacePtr rgba = DecodeRgba(bytes, problem);
    if (!rgba) {
        return std::nullopt;
    }
    return FromArgb(*rgba);
}

// Problem is written only on failure, with either the file reading error or the decoding error.
std::optional<Surface565> LoadBmp565(const std::string& path, std::string* problem) {
    std::string bytes;
    std::string why;
    std::optional<Surface565> picture;
    if (ReadWholeFile(path, bytes, &why)) {
        picture = DecodeBmp565(bytes, why);
    }
    if (!picture && problem != nullptr) {
        *problem = why;
    }
    return picture;
}

// The whole file is decoded for each call. A coordinate outside the picture gives nullopt.
std::optional<Rgb> ReadBmpPixel(const std::string& path, int x, int y) {
    std::string problem;
    const SurfacePtr rgba = LoadAsRgba(path, problem);
    if (!rgba || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        return std::nullopt;
    }
    return PixelOf(*rgba, x, y);
}

// Rows are padded to 4 bytes. Example: width 5 gives 15 + 3 = 18, and 18 & ~3 = 16. The 54-byte
// header is the 14-byte file header plus the 40-byte info header. Fields not written stay zero,
// which includes compression, meaning none. The height is positive, so surface row y goes to file
// row height - 1 - y.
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

// Nothing is clipped, so both rectangles must lie inside their surfaces. Each row steps by its own
// surface's width, and a key hands the rows to CopyKeyedRows with the same strides.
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
