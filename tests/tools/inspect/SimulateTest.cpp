/*
 * Drives the inspect tool's simulate and render commands on the fixture's walk.lev and checks what
 * they print. Simulate emits one JSON object per frame, parsed by the fixture's Frames helper,
 * holding the player's position, speed, movement and weapons. Inputs are given as ACTION@A-B frame
 * ranges through --hold or --pad, and the clock step through --dt. Render writes the last frame as
 * a BMP whose pixels are checked against the fixture's colours. Bad arguments must give exit
 * status 1, no standard output and a message naming the fault.
 */
#include "HeroLevel.h"

#include "platform/Bitmap.h"
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// An empty subclass gives these tests their own suite name over the shared hero-level fixture.
class SimulateTest : public HeroLevelTest {};

TEST_F(SimulateTest, OneLinePerFrameWithThePlayersState) {
    const std::vector<json> frames = Frames({"simulate", "walk.lev", "--frames", "3"});
    ASSERT_EQ(frames.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& item : frames[0].items()) {
        keys.push_back(item.key());
    }
    // ordered_json keeps keys in the order they were parsed, so this checks the order in which
    // simulate writes them.
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "Player", "Ennemies", "Balls", "MessageText",
                                              "LevelEnded", "GameOver"}));
    const json& player = frames[2]["Player"];
    EXPECT_EQ(frames[2]["frame"], 3);
    // With no input, the hero stays standing where the level puts him.
    EXPECT_EQ(player["X"], 100.0);
    EXPECT_EQ(player["Y"], 470.0);
    EXPECT_EQ(player["Life"], 5);
    EXPECT_EQ(player["Lives"], 2);
    EXPECT_EQ(player["Movement"], 0);
    EXPECT_EQ(player["Weapons"], json::array());
    EXPECT_EQ(frames[2]["GameOver"], false);
}

TEST_F(SimulateTest, HeldKeysMoveThePlayerByTheClockStep) {
    // Frame 1 chooses the walk; each 40 ms frame after it moves 100 px/s * 0.04 s = 4 px.
    const std::vector<json> frames =
        Frames({"simulate", "walk.lev", "--frames", "4", "--dt", "40", "--hold", "right@1-2"});
    ASSERT_EQ(frames.size(), 4u);
    // x lags the hold by one frame: held on frames 1 and 2, it grows on frames 2 and 3, and frame
    // 4 keeps the last place.
    const float xs[] = {100, 104, 108, 108};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i]["Player"]["X"], xs[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(frames[1]["Player"]["Movement"], 1);
    EXPECT_EQ(frames[1]["Player"]["Facing"], 1);
    EXPECT_EQ(frames[3]["Player"]["Movement"], 0);
}

TEST_F(SimulateTest, JumpRisesAndLandsAgain) {
    const std::vector<json> frames =
        Frames({"simulate", "walk.lev", "--frames", "60", "--hold", "jump@1-25"});
    ASSERT_EQ(frames.size(), 60u);
    // The impulse is applied on the first held frame; negative SpeedY is upward, since Y falls
    // below 450 while rising.
    EXPECT_EQ(frames[0]["Player"]["SpeedY"], -400.0);
    EXPECT_EQ(frames[0]["Player"]["Movement"], 2);
    EXPECT_TRUE(frames[5]["Player"]["Rising"]);
    EXPECT_LT(frames[5]["Player"]["Y"], 450.0);
    // Sixty frames are enough for the jump to land, so the hero is back at rest on the ground at Y
    // 470.
    EXPECT_EQ(frames[59]["Player"]["Y"], 470.0);
    EXPECT_EQ(frames[59]["Player"]["SpeedY"], 0.0);
    EXPECT_EQ(frames[59]["Player"]["Movement"], 0);
}

// How long the jump key is held decides how high the hero goes: a tap gives a hop, the key held
// to the top the whole jump of an impulse of 400.
TEST_F(SimulateTest, HoldingJumpLongerJumpsHigher) {
    struct Case {
        const char* hold;
        double lowest;
        double highest;
    };
    // Bounds on the height reached, 470 minus the smallest Y; a one-frame tap must stay within 10
    // to 30 pixels, and a 25-frame hold within 76 to 85.
    const Case cases[] = {{"jump@1-1", 10, 30}, {"jump@1-6", 30, 60}, {"jump@1-25", 76, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        // Starts at the ground line; the smallest Y seen over 50 frames is the top of the jump.
        double top = 470;
        for (const json& frame :
             Frames({"simulate", "walk.lev", "--frames", "50", "--hold", c.hold})) {
            top = std::min(top, frame["Player"]["Y"].get<double>());
        }
        EXPECT_GE(470 - top, c.lowest);
        EXPECT_LE(470 - top, c.highest);
    }
}

// The controller feeds the same actions as the keys: a run is the same whichever holds them.
TEST_F(SimulateTest, ControllerHoldsPlayAsHeldKeys) {
    // Each pair gives the same ACTION@A-B text to --hold and to --pad.
    const std::pair<const char*, const char*> holds[] = {{"right@1-2", "right@1-2"},
                                                         {"jump@1-1", "jump@1-1"}};
    for (const auto& [key, pad] : holds) {
        const std::vector<json> byKeys =
            Frames({"simulate", "walk.lev", "--frames", "20", "--hold", key});
        const std::vector<json> byPad =
            Frames({"simulate", "walk.lev", "--frames", "20", "--pad", pad});
        EXPECT_EQ(byPad, byKeys) << pad;
        // The input must change the run, or the equality above would hold trivially.
        EXPECT_NE(byPad, Frames({"simulate", "walk.lev", "--frames", "20"})) << pad;
    }
}

TEST_F(SimulateTest, RenderWritesTheLastFrame) {
    const std::string path = root.Path() + "shot.bmp";
    ASSERT_EQ(Run({"render", "walk.lev", "--frames", "5", "--out", path}), 0) << err.str();
    // Besides writing the file, render prints a JSON object whose "out" echoes the path.
    EXPECT_EQ(json::parse(out.str())["out"], path);
    const std::optional<platform::Surface565> shot = platform::LoadBmp565(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 800);
    // One point falls on the hero and one on open sky, each compared in RGB565.
    EXPECT_EQ(shot->At(110, 485), platform::ToRgb565(kHero));
    EXPECT_EQ(shot->At(400, 100), platform::ToRgb565(kSky));
}

TEST_F(SimulateTest, BadArgumentsAreOneError) {
    const struct {
        std::initializer_list<std::string> Args;
        const char* Fragment;
    } cases[] = {
        {{"simulate", "walk.lev"}, "--frames N is required"},
        {{"simulate", "walk.lev", "--frames", "-1"}, "--frames takes a whole number"},
        {{"simulate", "walk.lev", "--frames", "2", "--dt", "fast"}, "--dt takes a whole number"},
        {{"simulate", "walk.lev", "--frames", "2", "--hold", "fly@1-2"}, "unknown action \"fly\""},
        {{"simulate", "walk.lev", "--frames", "2", "--hold", "right@3-1"}, "last frame"},
        {{"simulate", "walk.lev", "--frames", "2", "--hold", "right"}, "ACTION@A-B"},
        {{"simulate", "walk.lev", "--frames", "2", "--pad", "right"}, "--pad takes ACTION@A-B"},
        {{"simulate", "walk.lev", "--frames", "2", "--press", "jump"}, "ACTION@F"},
        {{"simulate", "none.lev", "--frames", "2"}, "none.lev"},
        {{"render", "walk.lev", "--frames", "2"}, "--out FILE.bmp is required"},
    };
    for (const auto& c : cases) {
        // Every failure is reported the same way: status 1, nothing on standard output, and the
        // cause on standard error.
        EXPECT_EQ(Run(c.Args), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.Fragment), std::string::npos) << err.str();
    }
}

} // namespace
