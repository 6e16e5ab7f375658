#include "platform/KeyedCopy.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint16_t kKey = 0xF81F;

// What a keyed copy of the rectangle leaves in target, pixel by pixel.
platform::Surface565 KeyedByHand(const platform::Surface565& source, int srcX, int srcY, int width,
                                 int height, platform::Surface565 target, int x, int y,
                                 std::uint16_t key) {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const std::uint16_t pixel = source.At(srcX + col, srcY + row);
            if (pixel != key) {
                target.At(x + col, y + row) = pixel;
            }
        }
    }
    return target;
}

platform::Surface565 Noise(int width, int height, std::mt19937& random) {
    platform::Surface565 picture(width, height);
    for (std::uint16_t& pixel : picture.pixels) {
        pixel = static_cast<std::uint16_t>(random());
    }
    return picture;
}

// Rows of every length around the vector widths, with keys scattered in runs and alone: the
// chosen path leaves exactly the pixels that the plain loop leaves.
TEST(KeyedCopy, EveryWidthGivesThePixelsOfThePlainLoop) {
    std::mt19937 random(7);
    for (const int width : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 158, 800}) {
        std::vector<std::uint16_t> source(static_cast<size_t>(width));
        for (std::uint16_t& pixel : source) {
            pixel = random() % 3 == 0 ? kKey : static_cast<std::uint16_t>(random());
        }
        std::vector<std::uint16_t> target(source.size());
        for (std::uint16_t& pixel : target) {
            pixel = static_cast<std::uint16_t>(random());
        }
        std::vector<std::uint16_t> expected = target;
        for (size_t i = 0; i < source.size(); ++i) {
            if (source[i] != kKey) {
                expected[i] = source[i];
            }
        }
        platform::CopyKeyedRow(source.data(), target.data(), width, kKey);
        EXPECT_EQ(target, expected) << width;
    }
}

// Every path the processor runs, on pictures of each kind of row, copied as a rectangle inside
// a wider picture onto a rectangle inside a wider target: the pixels of the plain loop, and
// nothing touched beside the rectangle (the vector paths reach past a row's end only with
// masked or rewritten pixels).
TEST(KeyedCopy, EveryPathGivesThePixelsOfThePlainLoopOnEveryKindOfRow) {
    struct Case {
        const char* name;
        std::uint16_t (*pixel)(int col, int row, std::mt19937& random);
    };
    const Case cases[] = {
        {"all transparent", [](int, int, std::mt19937&) { return kKey; }},
        {"all opaque", [](int, int, std::mt19937&) { return std::uint16_t{0x07E0}; }},
        {"alternating",
         [](int col, int row, std::mt19937&) {
             return (col + row) % 2 == 0 ? kKey : static_cast<std::uint16_t>(col * 31 + row);
         }},
        {"runs",
         [](int col, int row, std::mt19937&) {
             return (col / 5 + row) % 3 == 0 ? kKey : static_cast<std::uint16_t>(col + 1);
         }},
        {"key matches nothing",
         [](int, int, std::mt19937& random) {
             return static_cast<std::uint16_t>(random() % kKey);
         }},
        {"scattered",
         [](int, int, std::mt19937& random) {
             return random() % 3 == 0 ? kKey : static_cast<std::uint16_t>(random());
         }},
    };
    std::mt19937 random(11);
    for (const platform::KeyedCopyPath& path : platform::KeyedCopyPaths()) {
        for (const Case& c : cases) {
            for (const int width : {1, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 80, 97, 300}) {
                for (const int height : {1, 2, 3, 6}) {
                    platform::Surface565 source(width + 5, height + 2);
                    for (int row = 0; row < source.height; ++row) {
                        for (int col = 0; col < source.width; ++col) {
                            source.At(col, row) = c.pixel(col, row, random);
                        }
                    }
                    const platform::Surface565 before = Noise(width + 9, height + 4, random);
                    platform::Surface565 target = before;
                    path.copy(&source.At(3, 1), source.width, &target.At(4, 2), target.width, width,
                              height, kKey);
                    EXPECT_EQ(target.pixels,
                              KeyedByHand(source, 3, 1, width, height, before, 4, 2, kKey).pixels)
                        << path.name << ", " << c.name << ", " << width << " x " << height;
                }
            }
        }
    }
}

// Keyed rectangles cut at each edge and corner of the source picture, placed against each edge
// and corner of the screen.
TEST(KeyedCopy, RectanglesAtEveryEdgeGiveThePixelsOfThePlainLoop) {
    struct Case {
        int srcX, srcY, width, height, x, y;
    };
    const Case cases[] = {
        {0, 0, 40, 30, 0, 0},       {10, 0, 30, 30, 770, 0}, {0, 12, 40, 18, 0, 582},
        {25, 20, 15, 10, 785, 590}, {0, 0, 40, 1, 380, 599}, {39, 0, 1, 30, 799, 300},
        {5, 7, 33, 17, 400, 0},     {0, 29, 40, 1, 0, 0},
    };
    std::mt19937 random(5);
    platform::Surface565 picture = Noise(40, 30, random);
    for (std::uint16_t& pixel : picture.pixels) {
        if (random() % 2 == 0) {
            pixel = kKey;
        }
    }
    const platform::Surface565 screen = Noise(800, 600, random);
    for (const Case& c : cases) {
        platform::Surface565 target = screen;
        platform::CopyRect(picture, c.srcX, c.srcY, c.width, c.height, target, c.x, c.y, &kKey);
        EXPECT_EQ(
            target.pixels,
            KeyedByHand(picture, c.srcX, c.srcY, c.width, c.height, screen, c.x, c.y, kKey).pixels)
            << c.srcX << "," << c.srcY << " " << c.width << " x " << c.height << " at " << c.x
            << "," << c.y;
    }
}

// A blit after the picture's pixels changed shows the new pixels, key and opaque swapped both ways.
TEST(KeyedCopy, ABlitAfterThePixelsChangeShowsTheNewPixels) {
    std::mt19937 random(3);
    platform::Surface565 picture(48, 4);
    for (int col = 0; col < picture.width; ++col) {
        picture.At(col, 0) = kKey;
        picture.At(col, 1) = 0x1234;
        picture.At(col, 2) = col % 2 == 0 ? kKey : 0x4321;
        picture.At(col, 3) = col < 20 ? kKey : 0x0F0F;
    }
    const platform::Surface565 screen = Noise(64, 8, random);
    platform::Surface565 target = screen;
    platform::CopyRect(picture, 0, 0, 48, 4, target, 8, 2, &kKey);
    for (std::uint16_t& pixel : picture.pixels) {
        pixel = pixel == kKey ? std::uint16_t{0x5555} : kKey;
    }
    target = screen;
    platform::CopyRect(picture, 0, 0, 48, 4, target, 8, 2, &kKey);
    EXPECT_EQ(target.pixels, KeyedByHand(picture, 0, 0, 48, 4, screen, 8, 2, kKey).pixels);
}

} // namespace
