/*
 * Runs the built wobble-inspect binary as a child process to check its screen command from
 * outside. Each named screen is drawn to a BMP in a temporary directory and loaded back. The main
 * menu image is then compared pixel by pixel with the menu's highlighted button picture. A second
 * test checks that bad input makes the tool exit with status 1.
 */
#include "support/TempDir.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

std::string BinDir() {
    // Falls back to the working directory when WOBBLE_BIN_DIR is unset, so the binary and data/
    // are looked up relative to it.
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return bin != nullptr ? bin : ".";
}

int RunInspect(const std::string& args) {
    // The binary path is single-quoted so a directory with spaces still runs; all output is
    // discarded, so only the exit status is checked.
    const std::string command = "'" + BinDir() + "/wobble-inspect' " + args + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    // A child killed by a signal yields -1, which never matches the expected 0 or 1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Every screen draws from the demo content; the main menu's first button shows its highlighted
// picture where the menu places it, since the menu opens with it highlighted.
TEST(ScreenCommand, DrawsEveryScreenWithItsControlsInPlace) {
    const std::string data = BinDir() + "/data/";
    const auto button = platform::LoadBmp565(data + "mnu/HJouer.bmp");
    // The button picture is needed for the pixel check, so without the demo content the whole test
    // is skipped rather than failed.
    if (!button) {
        GTEST_SKIP() << "the demo content is not built in " << data;
    }
    const TempDir out;
    for (const char* name :
         {"intro", "main", "gametype", "credits", "config", "worlds", "levels", "endlevel",
          "gameover", "continue", "pause", "quit", "abort", "worldcomplete"}) {
        SCOPED_TRACE(name);
        const std::string file = out.Path() + name + ".bmp";
        ASSERT_EQ(RunInspect(std::string("screen ") + name + " --frames 3 --out '" + file + "'"),
                  0);
        ASSERT_TRUE(platform::LoadBmp565(file).has_value());
    }
    const auto main = platform::LoadBmp565(out.Path() + "main.bmp");
    // The button sits at (250, 190) on the 800-pixel-wide screen, so point (10, 10) in the button
    // is screen index (190 + 10) * 800 + 250 + 10 = 160260.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{187, 37}, std::pair{370, 70}}) {
        EXPECT_EQ(main->pixels[static_cast<size_t>((190 + y) * 800 + 250 + x)],
                  button->pixels[static_cast<size_t>(y * button->width + x)]);
    }
}

TEST(ScreenCommand, AnUnknownScreenOrAMissingLevelIsAnError) {
    const TempDir empty;
    // "menu" is not one of the screen names, "endlevel" under an empty root has no level to show,
    // and zero frames is refused.
    EXPECT_EQ(RunInspect("screen menu"), 1);
    EXPECT_EQ(RunInspect("--root '" + empty.Path() + "' screen endlevel"), 1);
    EXPECT_EQ(RunInspect("--root '" + empty.Path() + "' screen main --frames 0"), 1);
}

} // namespace
