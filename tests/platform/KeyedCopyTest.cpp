#include "platform/KeyedCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Rows of every length around the vector widths, with keys scattered in runs and alone: the
// chosen path leaves exactly the pixels that the plain loop leaves.
TEST(KeyedCopy, EveryWidthGivesThePixelsOfThePlainLoop) {
    constexpr std::uint16_t kKey = 0xF81F;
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

} // namespace
