/*
 * Tests the BMP reader in two stages. CheckBmpHeader judges a header against the bytes that follow
 * it, and LoadBmp565 turns a file into a 565 picture, saying through its problem string why it
 * refuses one. Bmp builds each test file in memory, with Put16 and Put32 writing the fields. The
 * conversion test checks every loaded pixel against ReadBmpPixel on the same file.
 */
#include "platform/Bitmap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Little-endian, low byte first, as BMP stores its fields.
void Put16(std::string& bytes, size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The header of a BMP file with a 40-byte information header, followed by pixelBytes bytes.
std::string Bmp(std::int32_t width, std::int32_t height, std::uint16_t depth, size_t pixelBytes,
                std::uint32_t compression = 0) {
    // 54 bytes are the 14-byte file header plus the 40-byte information header, and the pixels
    // start right after them. Every field not written below stays zero.
    std::string bytes(54 + pixelBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, depth);
    Put32(bytes, 30, compression);
    return bytes;
}

TEST(Bitmap, HeaderIsCheckedBeforeThePixels) {
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // Rows are padded to a multiple of 4 bytes. At 24 bits, 2 pixels take 6 bytes, padded to 8, so
    // two rows need 16 and 15 is one short. 30000 x 30000 needs 90000 bytes a row against the 64
    // held. The too-wide case holds one full padded row of 16388 bytes, so only the side limit
    // refuses it. Compression 1 is run-length and refused; 3 is bit fields and is accepted at 32
    // bits.
    const Case cases[] = {
        {"2 x 2 at 24 bits, rows padded to 8 bytes", Bmp(2, 2, 24, 16), true},
        {"top-down rows", Bmp(2, -2, 24, 16), true},
        {"one row short", Bmp(2, 2, 24, 15), false},
        {"118 bytes claiming 30000 x 30000", Bmp(30000, 30000, 24, 64), false},
        {"terabytes", Bmp(INT32_MAX, INT32_MIN, 32, 0), false},
        {"wider than the limit, its pixels held", Bmp(platform::kMaxBmpSide + 1, 1, 8, 16388),
         false},
        {"no pixels", Bmp(0, 5, 24, 0), false},
        {"12-bit pixels", Bmp(1, 1, 12, 4), false},
        {"run-length compressed", Bmp(1, 1, 8, 4, 1), false},
        {"bit fields at 32 bits", Bmp(1, 1, 32, 4, 3), true},
        {"not a BMP", std::string(60, 'x'), false},
        {"cut in its header", Bmp(1, 1, 24, 4).substr(0, 30), false},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(platform::CheckBmpHeader(c.bytes, problem), c.accepted) << c.what;
        // A refusal always comes with a reason, and an accepted header leaves the reason empty.
        EXPECT_EQ(problem.empty(), c.accepted) << c.what << ": " << problem;
    }
}

TEST(Bitmap, LoadSaysWhyAFileIsNotAPicture) {
    TempDir dir;
    std::string problem;
    EXPECT_FALSE(platform::LoadBmp565(dir.Path() + "none.bmp", &problem));
    // A missing file reports the system's text for the failed open.
    EXPECT_EQ(problem, "No such file or directory");
    EXPECT_FALSE(platform::LoadBmp565(dir.Write("big.bmp", Bmp(30000, 30000, 24, 64)), &problem));
    // The header is refused before any pixel is read, and the message gives the picture's size and
    // the allowed range of sides.
    EXPECT_EQ(problem, "picture of 30000 x 30000 pixels (1 to 16384 a side)");

    std::string pixels = Bmp(1, 1, 24, 4);
    // The first pixel's bytes start at offset 54, so byte 56 is its third. The one 3-byte row
    // fills the 4 pixel bytes with its padding.
    pixels[56] = static_cast<char>(0xFF); // blue, green, red: a red pixel
    const auto picture = platform::LoadBmp565(dir.Write("red.bmp", pixels), &problem);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(0, 0), platform::ToRgb565({255, 0, 0}));
}

// Every pixel converts as the file's colour does, read through SDL: rows padded, stored
// bottom-up or top-down, at 24 and 32 bits.
TEST(Bitmap, PixelsConvertAsTheFilesColours) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        std::uint16_t depth;
    };
    const Case cases[] = {
        {"24 bits, odd width, padded rows", 3, 2, 24},
        {"24 bits, top-down", 5, -3, 24},
        {"24 bits, rows without padding, the last pixel ending the file", 4, 3, 24},
        {"24 bits, one pixel wide", 1, 2, 24},
        {"32 bits", 2, 3, 32},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t height = c.height < 0 ? -c.height : c.height;
        // Rows are rounded up to whole 32-bit words. At 24 bits, 3 pixels are 72 bits, and (72 +
        // 31) / 32 = 3 words, so 12 bytes with 3 of padding. 4 pixels fill exactly 12 bytes, which
        // is why that case's last pixel ends the file.
        const size_t rowBytes = (static_cast<size_t>(c.width) * c.depth + 31) / 32 * 4;
        std::string bytes = Bmp(c.width, c.height, c.depth, rowBytes * height);
        for (size_t i = 54; i < bytes.size(); ++i) {
            // The value changes from byte to byte, so a wrong stride, row order or channel order
            // shows as a wrong colour.
            bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
        }
        const std::string path = dir.Write("picture.bmp", bytes);
        std::string problem;
        const auto picture = platform::LoadBmp565(path, &problem);
        ASSERT_TRUE(picture) << problem;
        ASSERT_EQ(picture->width, c.width);
        ASSERT_EQ(picture->height, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const auto colour = platform::ReadBmpPixel(path, x, y);
                ASSERT_TRUE(colour);
                EXPECT_EQ(picture->At(x, y), platform::ToRgb565(*colour)) << x << ", " << y;
            }
        }
    }
}

} // namespace
