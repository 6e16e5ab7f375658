#include "HeroLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The hero's level with a 40 x 40 end object: the hero walks right and jumps 80 pixels high.
class SolveTest : public HeroLevelTest {
  protected:
    SolveTest() {
        WritePicture("bmp/fin.bmp", 40, 40, kHero);
        Write("elt/fin.elt", {"BitmapFile=fin.bmp",
                              "PictureWidth=40",
                              "PictureHeight=40",
                              "UsesTransparency=False",
                              "TransX=0",
                              "TransY=0",
                              "Type=switch",
                              "Animated=False",
                              "FramesCount=1",
                              "FrameWidth=40",
                              "FrameHeight=40",
                              "FrameSeparator=0",
                              "FPS=1",
                              "DisappearsAfterUse=False",
                              "Teleporter=False",
                              "SaveZone=False",
                              "GivesLife=False",
                              "SecretPlace=False",
                              "EndLevel=True",
                              "ShowMessage=False",
                              "ActivationType=WalkOn"});
    }

    // walk.lev with the end object at (x, y), as name.
    void WriteLevelWithEnd(const std::string& name, int x, int y) const {
        std::ifstream walk(root.Path() + "data/lev/walk.lev", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(walk, line);) {
            lines.push_back(line.substr(0, line.find('\r')));
        }
        lines.insert(lines.end(), {"[Object3]", "Style=Object", "Name=fin", "Source=fin.elt",
                                   "Prop0Name=Left", "Prop0Value=" + std::to_string(x),
                                   "Prop1Name=Top", "Prop1Value=" + std::to_string(y)});
        Write("lev/" + name, lines);
    }
};

// The route found is one simulate replays: the level ends on its last frame, not before.
TEST_F(SolveTest, RouteReplaysToTheEndInSimulate) {
    WriteLevelWithEnd("end.lev", 400, 460);
    ASSERT_EQ(Run({"solve", "end.lev", "--budget", "30"}), 0) << err.str();
    const json route = json::parse(out.str());
    const int frames = route["frames"];
    EXPECT_EQ(route["level"], "end.lev");
    EXPECT_GT(frames, 0);
    std::vector<std::string> args = {"simulate", "end.lev", "--frames", std::to_string(frames)};
    for (const json& hold : route["holds"]) {
        args.insert(args.end(), {"--hold", hold.get<std::string>()});
    }
    std::vector<std::string> all = {"--root", root.Path()};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream states;
    ASSERT_EQ(inspect::RunInspect(all, root.Path(), states, err), 0) << err.str();
    std::vector<json> lines;
    std::istringstream text(states.str());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(json::parse(line));
    }
    ASSERT_EQ(lines.size(), static_cast<size_t>(frames));
    EXPECT_TRUE(lines.back()["LevelEnded"].get<bool>());
    if (frames > 1) {
        EXPECT_FALSE(lines[lines.size() - 2]["LevelEnded"].get<bool>());
    }
}

TEST_F(SolveTest, ErrorsNameTheirCause) {
    WriteLevelWithEnd("end.lev", 400, 460);
    // Above the highest jump: every place the hero reaches is tried, and none is the end.
    WriteLevelWithEnd("high.lev", 400, 100);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"solve", "high.lev", "--budget", "30"}, "not found within the budget"},
        {{"solve", "walk.lev"}, "the level has no end object"},
        {{"solve", "none.lev"}, "none.lev"},
        {{"solve", "end.lev", "--budget", "0"}, "--budget takes a whole number"},
        {{"solve", "end.lev", "--dt", "fast"}, "--dt takes a whole number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> all = {"--root", root.Path()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        out.str("");
        err.str("");
        EXPECT_EQ(inspect::RunInspect(all, root.Path(), out, err), 1) << c.args[1];
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

} // namespace
