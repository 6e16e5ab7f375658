// The demo levels played through the headless simulation with scripted and random keys: the
// scenery never holds the player in place.
#include "shared/content/Mondes.h"
#include "support/DemoRoutes.h"
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kSecondOfFrames = 50; // at the simulation's 20 ms per frame
constexpr double kSpeedYBound = 2000;
// The last level of each world, whose finish stays closed until its guardian is defeated.
const std::string kGuardedLevels[] = {"sommet.lev", "final.lev"};

std::string BinDir() {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return bin != nullptr ? bin : ".";
}

// One state per frame of `wobble-inspect simulate level --frames frames` with the given holds and
// key presses.
std::vector<json> Simulate(const std::string& level, int frames,
                           const std::vector<std::string>& holds,
                           const std::vector<std::string>& presses = {}) {
    std::vector<std::string> args = {"--root", BinDir(),   "simulate",
                                     level,    "--frames", std::to_string(frames)};
    for (const std::string& hold : holds) {
        args.insert(args.end(), {"--hold", hold});
    }
    for (const std::string& press : presses) {
        args.insert(args.end(), {"--press", press});
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(inspect::RunInspect(args, BinDir(), out, err), 0) << err.str();
    std::vector<json> states;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        states.push_back(json::parse(line));
    }
    return states;
}

bool Held(const std::vector<std::string>& holds, const std::string& action, int frame) {
    for (const std::string& hold : holds) {
        const size_t at = hold.find('@');
        const size_t dash = hold.find('-', at);
        if (hold.substr(0, at) == action && std::stoi(hold.substr(at + 1)) <= frame &&
            frame <= std::stoi(hold.substr(dash + 1))) {
            return true;
        }
    }
    return false;
}

// The player's speed stays bounded, and it is never held for a second at one place while
// alive, not beamed and both ways have been tried: a wall stops one way, never both.
void ExpectNeverHeld(const std::vector<json>& states, const std::vector<std::string>& holds) {
    int still = 0;
    bool triedLeft = false;
    bool triedRight = false;
    for (size_t i = 1; i < states.size(); ++i) {
        const json& p = states[i]["Player"];
        const json& before = states[i - 1]["Player"];
        const int frame = states[i]["frame"];
        ASSERT_LE(std::fabs(p["SpeedY"].get<double>()), kSpeedYBound) << "frame " << frame;
        const bool playing = p["Life"].get<int>() > 0 && !p["Teleporting"].get<bool>() &&
                             !states[i]["LevelEnded"].get<bool>() &&
                             !states[i]["GameOver"].get<bool>();
        if (!playing || p["X"] != before["X"] || p["Y"] != before["Y"]) {
            still = 0;
            triedLeft = triedRight = false;
            continue;
        }
        ++still;
        triedLeft = triedLeft || Held(holds, "left", frame);
        triedRight = triedRight || Held(holds, "right", frame);
        ASSERT_FALSE(still >= kSecondOfFrames && triedLeft && triedRight)
            << "held at (" << p["X"] << ", " << p["Y"] << ") from frame "
            << frame - kSecondOfFrames;
    }
}

double FurthestX(const std::vector<json>& states) {
    double furthest = 0;
    for (const json& state : states) {
        furthest = std::max(furthest, state["Player"]["X"].get<double>());
    }
    return furthest;
}

// Runs that used to leave the player stuck: in a cave ceiling, landing on a downhill slope and
// at the foot of a grassy hill. Each player gets past the place it was held at.
TEST(DemoPlay, ReproductionsNoLongerHoldThePlayer) {
    struct Case {
        const char* level;
        int frames;
        std::vector<std::string> holds;
        double passes; // the player gets beyond this x
    };
    const Case cases[] = {
        {"grotte.lev",
         700,
         {"right@1-210", "right@320-600", "run@1-600", "jump@150-183", "jump@414-447",
          "jump@477-510"},
         2200},
        {"colline.lev",
         400,
         {"right@1-400", "run@1-400", "jump@5-38", "jump@72-105", "jump@247-280"},
         1950},
        {"colline.lev", 500, {"right@1-500", "run@1-500", "jump@5-38", "jump@72-105"}, 1950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::vector<json> states = Simulate(c.level, c.frames, c.holds);
        ASSERT_EQ(states.size(), static_cast<size_t>(c.frames));
        ExpectNeverHeld(states, c.holds);
        EXPECT_GT(FurthestX(states), c.passes);
    }
}

// Every solo level lasts at least this long for a player who knows it.
constexpr int kLeastFrames = 45 * kSecondOfFrames;

// Every solo level of every world is finished along its route; the frames it takes are printed,
// the length of the level for a player who knows it. With WOBBLE_KEEP_SCREENS set, screens/
// beside the programs keeps pictures of its start, middle and end.
TEST(DemoPlay, EverySoloLevelIsFinishedAlongItsRoute) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(BinDir() + "/data/wrd")) {
        if (entry.path().extension() != ".wrd") {
            continue;
        }
        const TWorld world(entry.path().string(), false);
        for (int i = 0; i < world.Count(); ++i) {
            const TLevel& level = *world.Level(i);
            if (level.MultiPlayer) {
                continue;
            }
            SCOPED_TRACE(level.FileName);
            ++levels;
            const auto route = DemoRoutes().find(level.FileName);
            ASSERT_NE(route, DemoRoutes().end()) << "no route";
            const std::vector<std::string> holds = RouteHolds(route->second);
            const std::vector<std::string> presses = RoutePresses(route->second);
            const std::vector<json> states =
                Simulate(level.FileName, route->second.Frames, holds, presses);
            const auto end = std::find_if(states.begin(), states.end(), [](const json& state) {
                return state["LevelEnded"].get<bool>();
            });
            ASSERT_NE(end, states.end()) << "the route does not reach the end";
            const int ended = (*end)["frame"];
            std::cout << level.FileName << ": " << ended << " frames to the end at a run\n";
            EXPECT_GE(ended, kLeastFrames) << "shorter than a level's least";
            if (std::getenv("WOBBLE_KEEP_SCREENS") == nullptr) {
                continue;
            }
            // Its start, middle and end as the game draws them, kept for a person to look at.
            const std::string stem = fs::path(level.FileName).stem().string();
            fs::create_directories(BinDir() + "/screens");
            for (const int frame : {1, ended / 2, ended}) {
                std::vector<std::string> args = {"--root",       BinDir(),   "render",
                                                 level.FileName, "--frames", std::to_string(frame)};
                for (const std::string& hold : holds) {
                    args.insert(args.end(), {"--hold", hold});
                }
                for (const std::string& press : presses) {
                    args.insert(args.end(), {"--press", press});
                }
                const std::string shot =
                    BinDir() + "/screens/" + stem + "_" + std::to_string(frame) + ".bmp";
                args.insert(args.end(), {"--out", shot});
                std::ostringstream out;
                std::ostringstream err;
                EXPECT_EQ(inspect::RunInspect(args, BinDir(), out, err), 0) << err.str();
            }
        }
    }
    EXPECT_GE(levels, 10);
}

// The search finds a way through every solo level within its budget, the last levels' guardians
// fought down on the way, and simulate, given the route, plays it to the level's end on the
// route's last frame.
TEST(DemoPlay, EverySoloLevelIsSolvedAndTheRouteReplaysToTheEnd) {
#ifdef WOBBLE_SANITIZED
    GTEST_SKIP() << "a search over every level takes many minutes in a sanitizer build; the "
                    "solver's own tests run there";
#endif
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(BinDir() + "/data/wrd")) {
        if (entry.path().extension() != ".wrd") {
            continue;
        }
        const TWorld world(entry.path().string(), false);
        for (int i = 0; i < world.Count(); ++i) {
            const TLevel& level = *world.Level(i);
            if (level.MultiPlayer) {
                continue;
            }
            SCOPED_TRACE(level.FileName);
            ++levels;
            std::ostringstream out;
            std::ostringstream err;
            ASSERT_EQ(
                inspect::RunInspect({"--root", BinDir(), "solve", level.FileName, "--budget", "60"},
                                    BinDir(), out, err),
                0)
                << err.str();
            const json route = json::parse(out.str());
            const int frames = route["frames"];
            std::cout << level.FileName << ": a route of " << frames << " frames found after "
                      << route["spans"] << " spans\n";
            const std::vector<json> states =
                Simulate(level.FileName, frames, route["holds"].get<std::vector<std::string>>(),
                         route["presses"].get<std::vector<std::string>>());
            ASSERT_EQ(states.size(), static_cast<size_t>(frames));
            EXPECT_TRUE(states.back()["LevelEnded"].get<bool>());
        }
    }
    EXPECT_GE(levels, 10);
}

// The last level of each world ends behind its guardian: running straight past it, jumping where
// the route jumps but never stopping to fight, the finish stays closed and the guardian standing.
TEST(DemoPlay, RunningPastAWorldsGuardianDoesNotEndTheLevel) {
    for (const std::string& level : kGuardedLevels) {
        SCOPED_TRACE(level);
        TDemoRoute straight = DemoRoutes().at(level);
        straight.Steering.clear();
        straight.Frames += 500;
        const std::vector<json> states = Simulate(level, straight.Frames, RouteHolds(straight));
        const json& last = states.back();
        EXPECT_FALSE(last["LevelEnded"].get<bool>());
        int guardians = 0;
        for (const json& enemy : last["Ennemies"]) {
            if (enemy["Guardian"].get<bool>()) {
                ++guardians;
                EXPECT_GT(enemy["Life"].get<int>(), 0);
                EXPECT_GT(FurthestX(states), enemy["X"].get<double>()) << "not run past";
            }
        }
        EXPECT_EQ(guardians, 1);
    }
}

// The spiked lake is crossed on its platforms: running straight through it, jumping only where
// the route jumps after the lake, loses a life.
TEST(DemoPlay, RunningThroughTheSpikedLakeLosesALife) {
    TDemoRoute straight = DemoRoutes().at("lac.lev");
    std::erase_if(straight.Jumps, [](int jump) { return jump < 345; });
    const std::vector<json> states = Simulate("lac.lev", 400, RouteHolds(straight));
    const auto lost = std::find_if(states.begin(), states.end(), [](const json& state) {
        return state["Player"]["Lives"].get<int>() < 2;
    });
    ASSERT_NE(lost, states.end());
    EXPECT_LT((*lost)["Player"]["X"].get<double>(), 2100) << "lost after the lake";
}

// Random held keys over every demo level, seeded so that a failure replays.
TEST(DemoPlay, RandomKeysNeverHoldThePlayer) {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator(BinDir() + "/data/lev")) {
        levels.push_back(entry.path().filename().string());
    }
    ASSERT_FALSE(levels.empty());
    std::sort(levels.begin(), levels.end());
    constexpr int kFrames = 3000;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        std::mt19937 random(11);
        const auto between = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<std::string> holds;
        for (int frame = 1; frame <= kFrames;) {
            const int length = between(10, 40);
            const int last = frame + length - 1;
            const char* directions[] = {"right", "left", "right", nullptr};
            if (const char* direction = directions[between(0, 3)]) {
                holds.push_back(std::string(direction) + "@" + std::to_string(frame) + "-" +
                                std::to_string(last));
            }
            for (const char* action : {"jump", "run", "slow"}) {
                if (between(0, 9) < 3) {
                    holds.push_back(std::string(action) + "@" + std::to_string(frame) + "-" +
                                    std::to_string(frame + between(0, length - 1)));
                }
            }
            frame = last + 1;
        }
        ExpectNeverHeld(Simulate(level, kFrames, holds), holds);
    }
}

} // namespace
