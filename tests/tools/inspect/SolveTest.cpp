#include "HeroLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The hero's level with a 40 x 40 end object (fin.elt, and porte.elt, closed while a guardian
// stands): the hero walks right and jumps 80 pixels high.
class SolveTest : public HeroLevelTest {
  protected:
    SolveTest() {
        WritePicture("bmp/fin.bmp", 40, 40, kHero);
        std::vector<std::string> end = {"BitmapFile=fin.bmp",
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
                                        "ActivationType=WalkOn"};
        Write("elt/fin.elt", end);
        end.push_back("ClosedWhileGuarded=True");
        Write("elt/porte.elt", end);
    }

    // walk.lev with the end object at (x, y), as name.
    void WriteLevelWithEnd(const std::string& name, int x, int y,
                           const std::string& end = "fin.elt") const {
        std::ifstream walk(root.Path() + "data/lev/walk.lev", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(walk, line);) {
            lines.push_back(line.substr(0, line.find('\r')));
        }
        lines.insert(lines.end(), {"[Object3]", "Style=Object", "Name=fin", "Source=" + end,
                                   "Prop0Name=Left", "Prop0Value=" + std::to_string(x),
                                   "Prop1Name=Top", "Prop1Value=" + std::to_string(y)});
        Write("lev/" + name, lines);
    }

    // walk.lev with a still enemy 40 pixels high that kills at a touch and takes two hits, and a
    // crate at the hero's feet that gives a gun whose shots fly straight. The way it bars: the
    // end object at (700, 460) at the far end of a corridor 50 pixels high (x 200 to 750), the
    // enemy at x 400 in it. The guardian: the end object at (400, 460), closed while the enemy,
    // a guardian, stands beyond it at x 650; unarmed, the same without the crate.
    enum class TFoe { BarsTheWay, Guardian, UnarmedGuardian };
    void WriteArmedLevel(const std::string& name, TFoe foe) const {
        const bool guardian = foe != TFoe::BarsTheWay;
        WriteLevelWithEnd(name, guardian ? 400 : 700, 460, guardian ? "porte.elt" : "fin.elt");
        WritePicture("bmp/guard.bmp", 20, 40, kHero);
        WritePicture("bmp/shot.bmp", 4, 4, kHero);
        WritePicture("bmp/crate.bmp", 20, 30, kHero);
        Write("bnd/ceiling.bnd", {"0,0", "550,0", "550,30", "0,30"});
        Write("enm/guard.enm",
              {"StartLife=2", "Damage=5", "[Sguard.bmp]", "BottomRightX=20", "BottomRightY=40",
               "PictureWidth=20", "PictureHeight=40", "FramesCount=1", "FrameWidth=20",
               "FrameHeight=40", "[Mstill]", "Sprite=guard.bmp", "Speed=0", "Jump=0", "Direction=0",
               "MMinLife=-1", "MMaxLife=-1"});
        Write("mnt/gun.mnt",
              {"Frequency=0,2", "Damage=1", "Delay=4", "UsesGravity=False", "VitInitX=300",
               "VitInitY=0", "OnCollision=disappear", "[Projectile0]", "FileName=shot.bmp",
               "Width=4", "Height=4", "ShootStyle0=DG", "ShootStyle1=GD"});
        Write("elt/crate.elt",
              {"BitmapFile=crate.bmp", "PictureWidth=20", "PictureHeight=30", "Type=bonus",
               "LinkedWeapon=gun.mnt", "GivesWeapon=True", "MunitionsAmount=20",
               "DisappearsAfterUse=True", "ActivationType=WalkOn"});
        std::ifstream level(root.Path() + "data/lev/" + name, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(level, line);) {
            lines.push_back(line.substr(0, line.find('\r')));
        }
        const auto place = [&lines](const std::string& style, const std::string& source, int x,
                                    int y) {
            lines.insert(lines.end(), {"[Object" + std::to_string(lines.size()) + "]",
                                       "Style=" + style, "Name=" + source, "Source=" + source,
                                       "Prop0Name=Left", "Prop0Value=" + std::to_string(x),
                                       "Prop1Name=Top", "Prop1Value=" + std::to_string(y)});
        };
        if (guardian) {
            place("Perso", "guard.enm", 650, 460);
            lines.insert(lines.end(), {"Prop2Name=Gardien", "Prop2Value=True"});
        } else {
            place("Bound", "ceiling.bmp", 200, 420);
            place("Perso", "guard.enm", 400, 460);
        }
        if (foe != TFoe::UnarmedGuardian) {
            place("Object", "crate.elt", 100, 470);
        }
        Write("lev/" + name, lines);
    }

    // Solves the level and plays the route in simulate: the route and one state per frame.
    std::pair<json, std::vector<json>> SolveAndReplay(const std::string& level) {
        EXPECT_EQ(Run({"solve", level, "--budget", "30"}), 0) << err.str();
        const json route = json::parse(out.str());
        std::vector<std::string> args = {"--root",   root.Path(),
                                         "simulate", level,
                                         "--frames", std::to_string(route["frames"].get<int>())};
        for (const char* kind : {"holds", "presses"}) {
            for (const json& keys : route[kind]) {
                args.insert(args.end(), {kind == std::string("holds") ? "--hold" : "--press",
                                         keys.get<std::string>()});
            }
        }
        std::ostringstream states;
        EXPECT_EQ(inspect::RunInspect(args, root.Path(), states, err), 0) << err.str();
        std::vector<json> lines;
        std::istringstream text(states.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(json::parse(line));
        }
        return {route, lines};
    }
};

// The route found is one simulate replays: the level ends on its last frame, not before.
TEST_F(SolveTest, RouteReplaysToTheEndInSimulate) {
    WriteLevelWithEnd("end.lev", 400, 460);
    const auto [route, lines] = SolveAndReplay("end.lev");
    const int frames = route["frames"];
    EXPECT_EQ(route["level"], "end.lev");
    EXPECT_EQ(route["presses"], json::array()); // the way is open: no shot is needed
    EXPECT_GT(frames, 0);
    ASSERT_EQ(lines.size(), static_cast<size_t>(frames));
    EXPECT_TRUE(lines.back()["LevelEnded"].get<bool>());
    if (frames > 1) {
        EXPECT_FALSE(lines[lines.size() - 2]["LevelEnded"].get<bool>());
    }
}

// An enemy that can be neither jumped over nor passed alive, and a guardian that keeps the end
// closed while it stands: the route shoots it down, and simulate, pressing Shoot where the route
// says, plays it to the end.
TEST_F(SolveTest, ShootsDownAnEnemyThatKeepsItFromTheEnd) {
    for (const TFoe foe : {TFoe::BarsTheWay, TFoe::Guardian}) {
        const std::string level = foe == TFoe::Guardian ? "guardian.lev" : "barred.lev";
        SCOPED_TRACE(level);
        WriteArmedLevel(level, foe);
        const auto [route, lines] = SolveAndReplay(level);
        EXPECT_NE(route["presses"], json::array());
        ASSERT_EQ(lines.size(), route["frames"].get<size_t>());
        EXPECT_TRUE(lines.back()["LevelEnded"].get<bool>());
        EXPECT_LE(lines.back()["Ennemies"][0]["Life"].get<int>(), 0);
    }
}

TEST_F(SolveTest, ErrorsNameTheirCause) {
    WriteLevelWithEnd("end.lev", 400, 460);
    // Above the highest jump: every place the hero reaches is tried, and none is the end.
    WriteLevelWithEnd("high.lev", 400, 100);
    // No gun to fight the guardian with: the end stays closed.
    WriteArmedLevel("unarmed.lev", TFoe::UnarmedGuardian);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"solve", "high.lev", "--budget", "30"}, "not found within the budget"},
        {{"solve", "unarmed.lev", "--budget", "30"}, "the guardians kept 2 life at least"},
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
