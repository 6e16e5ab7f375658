#include <cstdlib>
#include <gtest/gtest.h>

// Every test program runs headless: no window and no sound device are needed, and the tests
// find the built programs and the source tree through the environment.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("WOBBLE_BIN_DIR", WOBBLE_BIN_DIR_DEFAULT, 0);
    setenv("WOBBLE_SOURCE_DIR", WOBBLE_SOURCE_DIR_DEFAULT, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
