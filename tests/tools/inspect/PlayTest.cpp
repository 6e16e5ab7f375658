// The whole game driven headless from start-up on the demo content: the screens and levels a
// player meets, read from the lines of `wobble-inspect play`.
#include "support/DemoRoutes.h"
#include "support/TempDir.h"

#include "platform/Bitmap.h"
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

std::string BinDir() {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return bin != nullptr ? bin : ".";
}

// Points of the picture where the screens place their buttons.
constexpr const char* kJouer = "437,227";
constexpr const char* kConfig = "437,317";
constexpr const char* kSolo = "437,237";
constexpr const char* kPrev = "180,525";
constexpr const char* kOk = "737,525";
constexpr const char* kOui = "300,375";
constexpr const char* kNon = "500,375";

// The lines of a run of play over the demo content: one per frame, then the run's Engine.ini.
class PlayTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(BinDir() + "/data/wrd/aventure.wrd")) {
            GTEST_SKIP() << "the demo content is not built in " << BinDir();
        }
    }

    std::vector<json> Play(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--root", BinDir(), "play"};
        all.insert(all.end(), args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(inspect::RunInspect(all, BinDir(), out, err), 0) << err.str();
        std::vector<json> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    // Frames 1 to 5: the intro skipped, Jouer and Mode Solo.
    static std::vector<std::string> ToTheWorlds() {
        return {"--key",   "Escape@1",
                "--click", std::string(kJouer) + "@3",
                "--click", std::string(kSolo) + "@5"};
    }

    // Where the world screen lists the demo world.
    std::string DemoWorld() {
        std::vector<std::string> args = ToTheWorlds();
        args.insert(args.end(), {"--frames", "5"});
        return Center(Play(args).at(4), "worlds", "aventure.wrd");
    }

    // The demo world's levels from frame 7 on.
    std::vector<std::string> ToTheLevels() {
        std::vector<std::string> road = ToTheWorlds();
        road.insert(road.end(), {"--click", DemoWorld() + "@7"});
        return road;
    }

    // The names of the shown screens, from the bottom.
    static std::vector<std::string> Screens(const json& frame) {
        std::vector<std::string> names;
        for (const json& screen : frame["screens"]) {
            names.push_back(screen["name"]);
        }
        return names;
    }

    // The control (or list item) of the screen whose name ends with name; null when none.
    static json Control(const json& frame, const std::string& screen, const std::string& name) {
        const auto matches = [&name](const json& control) {
            const std::string n = control["name"];
            return n.size() >= name.size() &&
                   n.compare(n.size() - name.size(), name.size(), name) == 0;
        };
        for (const json& s : frame["screens"]) {
            if (s["name"] != screen) {
                continue;
            }
            for (const json& control : s["controls"]) {
                if (matches(control)) {
                    return control;
                }
                for (const json& item : control.value("items", json::array())) {
                    if (matches(item)) {
                        return item;
                    }
                }
            }
        }
        return nullptr;
    }

    static std::string Center(const json& frame, const std::string& screen,
                              const std::string& name) {
        const json control = Control(frame, screen, name);
        EXPECT_FALSE(control.is_null()) << screen << " shows no " << name;
        if (control.is_null()) {
            return "0,0";
        }
        return std::to_string(control["x"].get<int>() + control["width"].get<int>() / 2) + "," +
               std::to_string(control["y"].get<int>() + control["height"].get<int>() / 2);
    }

    // Every text the top screen draws breaks its lines only at spaces, stays on the picture and
    // keeps clear of the other texts and of the edit boxes.
    static void ExpectTextsClear(const json& frame) {
        struct TRect {
            std::string name;
            int x, y, width, height;
        };
        const auto rect = [](const json& c, const std::string& name) {
            return TRect{name, c["x"].get<int>(), c["y"].get<int>(), c["width"].get<int>(),
                         c["height"].get<int>()};
        };
        const auto overlap = [](const TRect& a, const TRect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                   b.y < a.y + a.height;
        };
        const json& screen = frame["screens"].back();
        SCOPED_TRACE(screen["name"].get<std::string>());
        std::vector<TRect> texts;
        std::vector<TRect> boxes;
        const auto take = [&](const json& c) {
            if (!c["visible"].get<bool>()) {
                return;
            }
            const std::string name = c["name"];
            if (c["kind"] == "edit") {
                boxes.push_back(rect(c, name));
            }
            if (!c.contains("drawn")) {
                return;
            }
            std::string joined;
            for (const json& line : c["drawn"]["lines"]) {
                joined += (joined.empty() ? "" : " ") + line.get<std::string>();
            }
            std::string text = c.value("caption", c.value("text", ""));
            std::replace(text.begin(), text.end(), '\r', ' ');
            EXPECT_EQ(joined, text) << name << " is cut inside a word";
            const TRect drawn = rect(c["drawn"], name);
            EXPECT_TRUE(drawn.x >= 0 && drawn.y >= 0 && drawn.x + drawn.width <= 800 &&
                        drawn.y + drawn.height <= 600)
                << name << " runs off the picture";
            texts.push_back(drawn);
        };
        for (const json& c : screen["controls"]) {
            take(c);
            if (c["visible"].get<bool>()) {
                for (const json& item : c.value("items", json::array())) {
                    take(item);
                }
            }
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(overlap(texts[i], texts[j]))
                    << texts[i].name << " overlaps " << texts[j].name;
            }
            for (const TRect& box : boxes) {
                EXPECT_FALSE(overlap(texts[i], box)) << texts[i].name << " runs under " << box.name;
            }
        }
    }

    // Frames 1 to 9: to the demo world's levels, then its first level started.
    std::vector<std::string> IntoTheFirstLevel() {
        std::vector<std::string> args = ToTheLevels();
        args.insert(args.end(), {"--frames", "7"});
        const std::string first = Center(Play(args).at(6), "levels", "premiers_pas.lev");
        args.resize(args.size() - 2);
        args.insert(args.end(), {"--click", first + "@9"});
        return args;
    }

    static json WorldLevel(int level) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(
            inspect::RunInspect({"--root", BinDir(), "world", "aventure.wrd"}, BinDir(), out, err),
            0);
        return json::parse(out.str())["Levels"][level];
    }
    static std::string Guid(int level) { return WorldLevel(level)["Guid"]; }

    // The first frame whose shown screens are names; 0 when none.
    static int FirstFrame(const std::vector<json>& lines, const Names& names) {
        for (const json& line : lines) {
            if (line.contains("frame") && Screens(line) == names) {
                return line["frame"];
            }
        }
        return 0;
    }
};

TEST_F(PlayTest, StartsWithTheIntroOverTheMainMenuAndPrintsEngineIniLast) {
    const std::vector<json> lines = Play({"--frames", "2"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(Screens(lines[1]), (Names{"main", "intro"}));
    EXPECT_EQ(lines[1]["level"], nullptr);
    EXPECT_EQ(lines[1]["Player"], nullptr);
    const json jouer = Control(lines[1], "main", "Jouer");
    EXPECT_EQ(jouer["kind"], "button");
    EXPECT_EQ(jouer["x"], 250);
    EXPECT_EQ(jouer["y"], 190);
    EXPECT_EQ(jouer["width"], 375);
    EXPECT_EQ(lines[2]["Engine.ini"], "");
    EXPECT_EQ(lines[2]["Ended"], false);
}

// The title follows the walking child until it stops at x 78; the intro ends a little more
// than 3 seconds later.
TEST_F(PlayTest, TheIntroEndsThreeSecondsAfterTheTitleArrives) {
    const std::vector<json> lines = Play({"--frames", "1500", "--dt", "10"});
    int arrived = 0;
    int ended = 0;
    for (const json& line : lines) {
        if (!line.contains("frame")) {
            continue;
        }
        const json title = Control(line, "intro", "WobbleWick");
        if (arrived == 0 && !title.is_null() && title["x"] == 78) {
            arrived = line["frame"];
        }
        if (ended == 0 && Screens(line) == Names{"main"}) {
            ended = line["frame"];
        }
    }
    // At 10720 ms the title reaches 900 - 1072 + 250 = 78; it stays there from the next frame
    // (10730 ms) on, and the intro ends once more than 3000 ms have passed since.
    EXPECT_EQ(arrived, 1072);
    EXPECT_EQ(ended, 1374);
}

// Jouer, Mode Solo, the demo world, its first level played to the end element with held keys,
// the score, OK and the second level; Engine.ini then holds the first level as finished.
// The pointer over Config highlights it; every second frame is written as a picture, which shows
// the main menu's buttons where the JSON places them.
TEST_F(PlayTest, ThePointerHighlightsAndThePicturesShowTheScreen) {
    const TempDir out;
    const std::vector<json> lines =
        Play({"--key", "Escape@1", "--move", std::string(kConfig) + "@3", "--frames", "4",
              "--out-every", "2", "--out-dir", out.Path() + "shots"});
    // The first button is highlighted from the start, so that Return plays at once.
    EXPECT_EQ(Control(lines.at(1), "main", "Jouer")["hover"], true);
    EXPECT_EQ(Control(lines[1], "main", "Config")["hover"], false);
    EXPECT_EQ(Control(lines[2], "main", "Config")["hover"], true);
    EXPECT_FALSE(std::filesystem::exists(out.Path() + "shots/frame-00001.bmp"));
    const auto shot = platform::LoadBmp565(out.Path() + "shots/frame-00002.bmp");
    const auto button = platform::LoadBmp565(BinDir() + "/data/mnu/Config.bmp");
    ASSERT_TRUE(shot && button);
    const json config = Control(lines[1], "main", "Config");
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{187, 37}, std::pair{370, 70}}) {
        EXPECT_EQ(shot->At(config["x"].get<int>() + x, config["y"].get<int>() + y),
                  button->At(x, y));
    }
    EXPECT_TRUE(std::filesystem::exists(out.Path() + "shots/frame-00004.bmp"));
}

TEST_F(PlayTest, TheSoloRoadFinishesTheFirstLevelAndStartsTheSecond) {
    std::vector<std::string> road = ToTheLevels();
    road.insert(road.end(), {"--frames", "7"});
    const std::vector<json> menus = Play(road);
    ASSERT_EQ(menus.size(), 8u);
    EXPECT_EQ(Screens(menus[0]), (Names{"main"}));
    EXPECT_EQ(Screens(menus[2]), (Names{"main", "gametype"}));
    EXPECT_EQ(Screens(menus[4]), (Names{"main", "gametype", "worlds"}));
    EXPECT_EQ(Screens(menus[6]), (Names{"main", "gametype", "worlds", "levels"}));

    // The level from frame 10 on, along its route.
    road.resize(road.size() - 2);
    road.insert(road.end(), {"--click", Center(menus[6], "levels", "premiers_pas.lev") + "@9"});
    const TDemoRoute& route = DemoRoutes().at("premiers_pas.lev");
    for (const std::string& hold : RouteHolds(route, 10)) {
        road.insert(road.end(), {"--hold", hold});
    }
    std::vector<std::string> toTheEnd = road;
    toTheEnd.insert(toTheEnd.end(), {"--frames", std::to_string(route.Frames + 9)});
    const std::vector<json> played = Play(toTheEnd);
    EXPECT_EQ(Screens(played.at(8)), Names{});
    EXPECT_EQ(played[8]["level"], "premiers_pas.lev");
    int end = 0;
    for (const json& line : played) {
        if (line.contains("frame") && Screens(line) == Names{"endlevel"}) {
            end = line["frame"];
            break;
        }
    }
    ASSERT_GT(end, 9) << "the end element is not reached";
    const json& scored = played[static_cast<size_t>(end - 1)];
    const json& player = scored["Player"];
    const int total = player["Score"].get<int>() * 100 + player["Lives"].get<int>() * 1000 +
                      player["Secrets"].get<int>() * 1000;
    EXPECT_EQ(Control(scored, "endlevel", "Score")["text"], "Score:   " + std::to_string(total));
    EXPECT_EQ(Control(scored, "endlevel", "Score")["visible"], true);
    EXPECT_EQ(Control(scored, "endlevel", "Name")["visible"], false);

    road.insert(road.end(), {"--click", std::string(kOk) + "@" + std::to_string(end + 1),
                             "--frames", std::to_string(end + 2)});
    const std::vector<json> next = Play(road);
    EXPECT_EQ(Screens(next.at(static_cast<size_t>(end))), Names{});
    EXPECT_EQ(next[static_cast<size_t>(end)]["level"], "colline.lev");
    const std::string ini = next.back()["Engine.ini"];
    EXPECT_NE(ini.find("[Finished Levels]\r\n" + Guid(0) + "=True"), std::string::npos) << ini;

    // The score screen also gives the level's time; the level's best, kept in Engine.ini, shows
    // at the next start of the game when the level is pointed at.
    const std::string time = Control(scored, "endlevel", "Time")["text"];
    EXPECT_EQ(time.rfind("Temps:   ", 0), 0u) << time;
    ExpectTextsClear(scored);
    const TempDir dir;
    std::vector<std::string> again = ToTheLevels();
    again.insert(again.end(),
                 {"--ini", dir.Write("Engine.ini", ini), "--move",
                  Center(menus[6], "levels", "premiers_pas.lev") + "@9", "--frames", "9"});
    const json levels = Play(again).at(8);
    const std::string records = Control(levels, "levels", "records")["text"];
    EXPECT_EQ(records.rfind("Meilleur score : " + std::to_string(total) + "   Meilleur temps : " +
                                time.substr(time.find_last_of(' ') + 1) + "\rPièces : ",
                            0),
              0u)
        << records;
    ExpectTextsClear(levels);
}

// The second level requires the first: until Engine.ini says the first is finished, it is listed
// greyed, pointing at it names the first and does not highlight it; the third stays greyed. The
// duel world is not listed alone, and the second world, closed, says which level opens it.
TEST_F(PlayTest, ALockedLevelIsGreyedWithTheLevelThatOpensIt) {
    const TempDir dir;
    const std::string ini =
        dir.Write("Engine.ini", "[Finished Levels]\r\n" + Guid(0) + "=True\r\n");
    std::vector<std::string> toLevels = ToTheLevels();
    toLevels.insert(toLevels.end(), {"--frames", "7"});
    const std::vector<json> menus = Play(toLevels);
    EXPECT_EQ(Control(menus.at(4), "worlds", "duels.wrd")["visible"], false);
    const std::string colline = Center(menus.at(6), "levels", "colline.lev");
    const struct {
        bool finished;
        const char* collineFont;
        std::string description;
    } cases[] = {
        {false, "AdLibBTGrey", "Terminez d'abord : Premiers pas"},
        {true, "AdLibBTBlue", WorldLevel(1)["Description"]}, // highlighted under the pointer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        std::vector<std::string> args = ToTheLevels();
        args.insert(args.end(), {"--move", colline + "@9", "--frames", "9"});
        if (c.finished) {
            args.insert(args.end(), {"--ini", ini});
        }
        const json levels = Play(args).at(8);
        const auto font = [&](const char* level) {
            return Control(levels, "levels", level)["drawn"]["font"];
        };
        EXPECT_EQ(font("premiers_pas.lev"), "AdLibBTRed");
        EXPECT_EQ(font("colline.lev"), c.collineFont);
        EXPECT_EQ(font("grotte.lev"), "AdLibBTGrey");
        EXPECT_EQ(Control(levels, "levels", "grotte.lev")["visible"], true);
        EXPECT_EQ(Control(levels, "levels", "description")["text"], c.description);
        ExpectTextsClear(levels);
    }
    std::vector<std::string> args = ToTheWorlds();
    args.insert(args.end(),
                {"--click", Center(menus[4], "worlds", "cimes.wrd") + "@7", "--frames", "7"});
    const json closed = Play(args).at(6);
    EXPECT_EQ(Control(closed, "levels", "Levels")["caption"],
              "Monde fermé. Terminez d'abord : Le grand final (Le voyage de Bébé)");
    EXPECT_EQ(Control(closed, "levels", "pied.lev")["drawn"]["font"], "AdLibBTGrey");
    ExpectTextsClear(closed);
}

// Pause, then "Recommencer le niveau": the level starts again, the player back at its start.
TEST_F(PlayTest, PauseThenRestartStartsTheLevelAgain) {
    std::vector<std::string> args = IntoTheFirstLevel();
    args.insert(args.end(), {"--hold", "right@10-60", "--key", "Pause@62", "--frames", "62"});
    const std::vector<json> paused = Play(args);
    const json& start = paused.at(8)["Player"];
    EXPECT_EQ(Screens(paused.at(61)), (Names{"pause"}));
    EXPECT_GT(paused[61]["Player"]["X"].get<double>(), start["X"].get<double>() + 50);
    ExpectTextsClear(paused[61]);
    args.resize(args.size() - 2);
    args.insert(args.end(),
                {"--click", Center(paused[61], "pause", "Restart") + "@64", "--frames", "64"});
    const std::vector<json> lines = Play(args);
    EXPECT_EQ(Screens(lines.at(63)), Names{});
    EXPECT_EQ(lines[63]["level"], "premiers_pas.lev");
    EXPECT_EQ(lines[63]["Player"]["X"], start["X"]);
    EXPECT_EQ(lines[63]["Player"]["Lives"], start["Lives"]);
}

// Running right into the meadow's dangers loses every life: the game-over screen shows the score
// over the main menu, and "Réessayer" plays the same level again.
TEST_F(PlayTest, GameOverShowsTheScoreAndRetriesTheLevel) {
    std::vector<std::string> args = IntoTheFirstLevel();
    args.insert(args.end(), {"--hold", "right@10-2700", "--frames", "2700"});
    const std::vector<json> lines = Play(args);
    const int over = FirstFrame(lines, {"main", "gameover"});
    ASSERT_GT(over, 9) << "the last life is not lost";
    const json& frame = lines[static_cast<size_t>(over - 1)];
    const json& player = frame["Player"];
    const int score = player["Score"].get<int>() * 100 + player["Secrets"].get<int>() * 1000;
    EXPECT_EQ(Control(frame, "gameover", "Score")["text"], "Score:   " + std::to_string(score));
    EXPECT_EQ(Control(frame, "gameover", "Retry")["caption"], "Réessayer");
    ExpectTextsClear(frame);
    args.resize(args.size() - 2);
    const std::string retry = Center(frame, "gameover", "Retry") + "@" + std::to_string(over + 1);
    args.insert(args.end(), {"--click", retry, "--frames", std::to_string(over + 1)});
    const std::vector<json> again = Play(args);
    EXPECT_EQ(Screens(again.at(static_cast<size_t>(over))), Names{});
    EXPECT_EQ(again[static_cast<size_t>(over)]["level"], "premiers_pas.lev");
    EXPECT_EQ(again[static_cast<size_t>(over)]["Player"]["Lives"], 2);
}

// The first world's last level played to its end: after the score, the world's total over the
// main menu; its OK returns to the main menu, since the second world follows.
TEST_F(PlayTest, TheWorldsLastLevelEndsOnTheWorldsTotal) {
    std::string finished = "[Finished Levels]\r\n";
    for (int level = 0; level < 4; ++level) {
        finished += Guid(level) + "=True\r\n";
    }
    const TempDir dir;
    const std::string ini = dir.Write("Engine.ini", finished);
    std::vector<std::string> road = ToTheLevels();
    road.insert(road.end(), {"--ini", ini, "--frames", "7"});
    const std::string last = Center(Play(road).at(6), "levels", "final.lev");
    road.resize(road.size() - 2);
    road.insert(road.end(), {"--click", last + "@9"});
    const TDemoRoute& route = DemoRoutes().at("final.lev");
    for (const std::string& hold : RouteHolds(route, 10)) {
        road.insert(road.end(), {"--hold", hold});
    }
    for (const std::string& press : RoutePresses(route, 10)) {
        road.insert(road.end(), {"--press", press});
    }
    std::vector<std::string> toTheEnd = road;
    toTheEnd.insert(toTheEnd.end(), {"--frames", std::to_string(route.Frames + 9)});
    const int end = FirstFrame(Play(toTheEnd), {"endlevel"});
    ASSERT_GT(end, 9) << "the end element is not reached";
    road.insert(road.end(), {"--click", std::string(kOk) + "@" + std::to_string(end + 1), "--click",
                             std::string(kOk) + "@" + std::to_string(end + 3), "--frames",
                             std::to_string(end + 3)});
    const std::vector<json> lines = Play(road);
    const std::string scored =
        Control(lines.at(static_cast<size_t>(end - 1)), "endlevel", "Score")["text"];
    const json& complete = lines.at(static_cast<size_t>(end));
    EXPECT_EQ(Screens(complete), (Names{"main", "worldcomplete"}));
    EXPECT_EQ(Control(complete, "worldcomplete", "World")["text"], "Le voyage de Bébé");
    EXPECT_EQ(Control(complete, "worldcomplete", "Total")["text"],
              "Total du monde :   " + scored.substr(scored.find_last_of(' ') + 1));
    ExpectTextsClear(complete);
    EXPECT_EQ(Screens(lines.at(static_cast<size_t>(end + 2))), (Names{"main"}));
}

// Prev on the levels, the worlds and the game type goes back one screen at a time; the world
// list stays whole and a world opens again.
TEST_F(PlayTest, PrevGoesBackOneScreenAtATime) {
    const std::string world = DemoWorld();
    std::vector<std::string> args = ToTheWorlds();
    for (const std::string& click :
         {world + "@7", std::string(kPrev) + "@9", world + "@11", std::string(kPrev) + "@13",
          std::string(kPrev) + "@15", std::string(kPrev) + "@17"}) {
        args.insert(args.end(), {"--click", click});
    }
    args.insert(args.end(), {"--frames", "17"});
    const std::vector<json> lines = Play(args);
    EXPECT_EQ(Screens(lines.at(8)), (Names{"main", "gametype", "worlds"}));
    const auto captions = [](const json& frame) {
        std::vector<std::string> listed;
        const json list = Control(frame, "worlds", "world");
        for (const json& item : list["items"]) {
            listed.push_back(item["caption"]);
        }
        return listed;
    };
    EXPECT_EQ(captions(lines[8]), captions(lines[4]));
    EXPECT_EQ(Screens(lines[10]), (Names{"main", "gametype", "worlds", "levels"}));
    EXPECT_EQ(Screens(lines[12]), (Names{"main", "gametype", "worlds"}));
    EXPECT_EQ(Screens(lines[14]), (Names{"main", "gametype"}));
    EXPECT_EQ(Screens(lines[16]), (Names{"main"}));
}

// Tirer waits for a key while the frames go on; the key becomes its own in Engine.ini, and an
// action that held it takes Tirer's old key in exchange.
TEST_F(PlayTest, RebindingTirerSwapsWithTheActionHoldingTheKey) {
    const std::vector<json> menu =
        Play({"--key", "Escape@1", "--click", std::string(kConfig) + "@3", "--frames", "3"});
    const std::string tirer = Center(menu.at(2), "config", "SHOOT");
    EXPECT_EQ(Control(menu[2], "config", "SHOOT")["caption"], "Tirer : Barre d'espace");
    EXPECT_EQ(Control(menu[2], "config", "DOWN")["visible"], true);
    const struct {
        const char* key;
        const char* tirer;
        const char* droite;
        const char* saved;
    } cases[] = {
        {"b", "Tirer : B", "Droite : Touche flèche vers la droite", "Key0=39\r\n"},
        {"Right", "Tirer : Touche flèche vers la droite", "Droite : Barre d'espace", "Key0=32\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<json> lines =
            Play({"--key", "Escape@1", "--click", std::string(kConfig) + "@3", "--click",
                  tirer + "@5", "--key", std::string(c.key) + "@8", "--frames", "9"});
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(Control(lines[5], "config", "SHOOT")["caption"], "Appuyez sur une touche...");
        EXPECT_EQ(Control(lines[8], "config", "SHOOT")["caption"], c.tirer);
        EXPECT_EQ(Control(lines[8], "config", "RIGHT")["caption"], c.droite);
        const std::string ini = lines.back()["Engine.ini"];
        EXPECT_NE(ini.find(c.saved), std::string::npos) << ini;
        EXPECT_NE(ini.find(std::string("Key6=") + (c.key[0] == 'b' ? "66" : "39")),
                  std::string::npos)
            << ini;
    }
}

// Escape during play asks the quit question: "Non" goes on with the level, "Oui" returns to the
// main menu.
TEST_F(PlayTest, TheQuitQuestionsNonAndOui) {
    std::vector<std::string> args = ToTheLevels();
    args.insert(args.end(), {"--frames", "7"});
    const std::string first = Center(Play(args).at(6), "levels", "premiers_pas.lev");
    args.resize(args.size() - 2);
    args.insert(args.end(), {"--click", first + "@9", "--key", "Escape@11", "--click",
                             std::string(kNon) + "@13", "--key", "Escape@15", "--click",
                             std::string(kOui) + "@17", "--frames", "17"});
    const std::vector<json> lines = Play(args);
    EXPECT_EQ(Screens(lines.at(10)), (Names{"continue"}));
    EXPECT_EQ(Screens(lines[12]), Names{});
    EXPECT_EQ(lines[12]["level"], "premiers_pas.lev");
    EXPECT_EQ(Screens(lines[14]), (Names{"continue"}));
    EXPECT_EQ(Screens(lines[16]), (Names{"main"}));
    EXPECT_EQ(lines[16]["Player"], nullptr);
    EXPECT_EQ(lines.back()["Ended"], false);
}

TEST_F(PlayTest, TextsWrapAtSpacesAndNeverOverlap) {
    const std::string first = [&] {
        std::vector<std::string> args = ToTheLevels();
        args.insert(args.end(), {"--frames", "7"});
        const std::vector<json> lines = Play(args);
        for (const size_t frame : {1u, 2u, 4u, 6u}) { // main, game type, worlds, levels
            ExpectTextsClear(lines.at(frame));
        }
        return Center(lines[6], "levels", "premiers_pas.lev");
    }();
    const std::vector<json> config =
        Play({"--key", "Escape@1", "--click", std::string(kConfig) + "@3", "--frames", "3"});
    ExpectTextsClear(config.at(2));
    const std::vector<json> pad =
        Play({"--key", "Escape@1", "--click", std::string(kConfig) + "@3", "--click",
              Center(config[2], "config", "MODE") + "@5", "--frames", "5"});
    EXPECT_EQ(Control(pad.at(4), "config", "MODE")["caption"], "Voir les touches");
    ExpectTextsClear(pad[4]);
    const std::vector<json> network =
        Play({"--key", "Escape@1", "--click", std::string(kJouer) + "@3", "--click", "437,337@5",
              "--frames", "5"});
    ExpectTextsClear(network.at(4));
    std::vector<std::string> args = ToTheLevels();
    args.insert(args.end(), {"--click", first + "@9", "--key", "Escape@11", "--frames", "11"});
    ExpectTextsClear(Play(args).at(10));
}

TEST_F(PlayTest, QuitterEndsTheRun) {
    const std::vector<json> lines =
        Play({"--key", "Escape@1", "--click", "437,497@2", "--frames", "50"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back()["Ended"], true);
}

TEST_F(PlayTest, BadArgumentsAreOneError) {
    const struct {
        std::vector<std::string> Args;
        const char* Fragment;
    } cases[] = {
        {{"--frames", "0"}, "--frames takes a whole number, 1 or more"},
        {{"--click", "10@2"}, "--click takes X,Y@F"},
        {{"--click", "800,10@2"}, "outside the 800 x 600 picture"},
        {{"--move", "1,2"}, "--move takes X,Y@F"},
        {{"--key", "Tab@1"}, "unknown key \"Tab\""},
        {{"--hold", "fly@1-2"}, "unknown action \"fly\""},
        {{"--out-every", "2"}, "--out-every K and --out-dir DIR go together"},
        {{"--ini", "/nonexistent/Engine.ini"}, "cannot copy"},
        {{"level.lev"}, "usage"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--root", BinDir(), "play"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(inspect::RunInspect(args, BinDir(), out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.Fragment), std::string::npos) << err.str();
    }
}

} // namespace
