/*
 * Checks that FitPicture scales an 800 x 600 picture to the largest size that fits whole in the
 * drawable, then centres it.
 */
#include "platform/Display.h"

#include <gtest/gtest.h>

namespace {

// The 800 x 600 picture in a drawable of any size: as large as fits whole, centred.
TEST(FitPicture, LetterboxesKeepingTheAspect) {
    const struct {
        int width;
        int height;
        platform::PictureRect expected;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},     {1024, 768, {0, 0, 1024, 768}},
        {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
        {640, 600, {0, 60, 640, 480}},    {0, 0, {0, 0, 800, 600}},
    };
    // For 1280 x 1024 the scale is the smaller of 1.6 and 1.71, which gives 1280 x 960 with (1024
    // - 960) / 2 = 32 above. A 0 x 0 drawable gets the picture unscaled.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const platform::PictureRect r = platform::FitPicture(800, 600, c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

} // namespace
