// Two wobble-inspect netplay processes play a network level over loopback, black box: each
// reads only what the other sends through the game's protocol.
#include "platform/Net.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// WOBBLE_BIN_DIR names the directory that holds wobble-inspect and its built data; when it is
// unset, the current directory is used.
std::string BinDir() {
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    return bin != nullptr ? bin : ".";
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A loopback port that nothing listens on at the moment.
int FreePort() {
    // Listening on port 0 lets the system pick the port, which is read back before the probe is
    // destroyed on return.
    platform::TcpRole probe;
    probe.Listen(0);
    return probe.LocalPort();
}

// Holds one process's results. Output lines with an "event" key go to Events and all others to
// Frames. Status stays -1 until ReadSide fills it from the process's exit code.
struct Side {
    std::vector<json> Events;
    std::vector<json> Frames;
    int Status = -1;
    std::string Err;

    // The comparison is whole-value JSON equality, so the event must have exactly these keys and
    // values, with no extra fields.
    bool Has(const json& event) const {
        for (const json& e : Events) {
            if (e == event) {
                return true;
            }
        }
        return false;
    }
};

// Reads the three files Play's shell line writes, named by plain concatenation, so dir must end
// with a separator. Every .out line must be JSON, or json::parse throws.
Side ReadSide(const std::string& dir, const std::string& role) {
    Side side;
    std::istringstream lines(ReadFile(dir + role + ".out"));
    for (std::string line; std::getline(lines, line);) {
        json item = json::parse(line);
        (item.contains("event") ? side.Events : side.Frames).push_back(std::move(item));
    }
    // The .rc file holds the "echo $?" output, and std::stoi ignores its trailing newline.
    side.Status = std::stoi(ReadFile(dir + role + ".rc"));
    side.Err = ReadFile(dir + role + ".err");
    return side;
}

// The demo content, except that the duel level's end element stands at x 700 instead of the
// far end of the arena, so that a player walking right reaches it in a few seconds.
class NetPlayTest : public ::testing::Test {
  protected:
    // Each entry of the built data other than lev becomes a symlink under root, while every level
    // file is copied so that duel_prairie.lev can be edited without touching the built content.
    void SetUp() override {
        const fs::path data = fs::path(BinDir()) / "data";
        fs::create_directories(fs::path(root.Path()) / "data" / "lev");
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename() != "lev") {
                fs::create_directory_symlink(entry.path(), fs::path(root.Path()) / "data" /
                                                               entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(data / "lev")) {
            std::string text = ReadFile(entry.path().string());
            if (entry.path().filename() == "duel_prairie.lev") {
                // This matches the Left property of the end element in the level's CRLF text. If
                // the value 2310 is not found, the assertion stops the setup.
                const std::string end = "Source=arrivee.elt\r\nProp0Name=Left\r\nProp0Value=";
                const auto at = text.find(end + "2310\r\n");
                ASSERT_NE(at, std::string::npos);
                // Replaces the four characters "2310" with "700", so "Prop0Value=2310\r\n" becomes
                // "Prop0Value=700\r\n".
                text.replace(at + end.size(), 4, "700");
            }
            root.Write("data/lev/" + entry.path().filename().string(), text);
        }
    }

    // Both sides at once, each with its own arguments after the role.
    void Play(const std::vector<std::string>& server, const std::vector<std::string>& client) {
        const std::string port = std::to_string(FreePort());
        const auto command = [&](const std::string& role, const std::vector<std::string>& args) {
            // env -u removes both SDL driver variables from the child's environment. Every
            // argument is wrapped in single quotes.
            std::string line = "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER '" + BinDir() +
                               "/wobble-inspect' --root '" + root.Path() + "' netplay --role " +
                               role + " --port " + port + " --timeout 20";
            for (const std::string& arg : args) {
                line += " '" + arg + "'";
            }
            const std::string out = scratch.Path() + role;
            // The exit code is written to .rc by echo, so the shell's own status stays 0 when the
            // tool fails. Failures surface through Side::Status instead.
            return line + " >'" + out + ".out' 2>'" + out + ".err'; echo $? >'" + out + ".rc'";
        };
        // The server runs in the background and the client starts 0.2 s later, giving the server
        // time to listen first. wait blocks until both have ended.
        const std::string both = "(" + command("server", server) + ") & (sleep 0.2; " +
                                 command("client", client) + "); wait";
        ASSERT_EQ(std::system(both.c_str()), 0);
    }

    TempDir root;
    TempDir scratch;
};

// Alice, the server, holds right for all 400 frames and shoots at frame 100, while Bob holds left
// only for frames 1 to 40.
TEST_F(NetPlayTest, BothSidesSeeEachOtherMoveShootAndFinish) {
    Play({"--name", "Alice", "--level", "duel_prairie.lev", "--frames", "400", "--hold",
          "right@1-400", "--press", "shoot@100"},
         {"--name", "Bob", "--frames", "400", "--hold", "left@1-40"});
    const Side server = ReadSide(scratch.Path(), "server");
    const Side client = ReadSide(scratch.Path(), "client");
    ASSERT_EQ(server.Status, 0) << server.Err;
    ASSERT_EQ(client.Status, 0) << client.Err;

    EXPECT_TRUE(server.Has({{"event", "login"}, {"peer", "Bob"}}));
    EXPECT_TRUE(client.Has({{"event", "login"}, {"peer", "Alice"}}));
    EXPECT_TRUE(server.Has({{"event", "check"}, {"file", "duel_prairie.lev"}, {"equal", true}}));
    for (const Side* side : {&server, &client}) {
        EXPECT_TRUE(side->Has({{"event", "level"}, {"file", "duel_prairie.lev"}}));
        EXPECT_TRUE(side->Has({{"event", "level-end"}}));
        ASSERT_FALSE(side->Frames.empty());
    }
    // Each sees the other's player where that player's own machine put it.
    const auto x = [](const Side& side, int number) {
        // Player numbers start at 1 while the players array starts at 0. Only the last frame is
        // read.
        return side.Frames.back()["players"][number - 1]["x"].get<double>();
    };
    EXPECT_GT(x(client, 1), 500);
    EXPECT_LT(x(server, 2), 140);
    // The 40 allows each machine's copy of a remote player to trail that player's own position.
    EXPECT_NEAR(x(client, 1), x(server, 1), 40);
    EXPECT_NEAR(x(server, 2), x(client, 2), 40);
    // The server's shot flies on the client too.
    bool shotSeen = false;
    for (const json& frame : client.Frames) {
        shotSeen = shotSeen || !frame["projectiles"].empty();
    }
    EXPECT_TRUE(shotSeen);
}

// The server refuses premiers_pas.lev and exits with 1, so the client, which never receives a
// level, also exits with 1.
TEST_F(NetPlayTest, ALevelThatIsNotOfferedEndsTheServerWithAnError) {
    Play({"--level", "premiers_pas.lev", "--frames", "5"}, {"--frames", "5", "--timeout", "3"});
    const Side server = ReadSide(scratch.Path(), "server");
    const Side client = ReadSide(scratch.Path(), "client");
    EXPECT_EQ(server.Status, 1);
    EXPECT_NE(server.Err.find("error: premiers_pas.lev is not a network level"), std::string::npos)
        << server.Err;
    EXPECT_EQ(client.Status, 1);
    EXPECT_NE(client.Err.find("error: no level was chosen"), std::string::npos) << client.Err;
}

TEST(NetPlayPort, PortsOutsideOneTo65535AreRefused) {
    TempDir scratch;
    // The values 0 and 65536 sit just outside each end of the range. Each command must fail and
    // name --port on standard error.
    for (const char* port : {"0", "65536", "99999", "-1"}) {
        const std::string err = scratch.Path() + "err";
        const std::string line = "'" + BinDir() + "/wobble-inspect' netplay --role client --port " +
                                 port + " --timeout 1 2>'" + err + "'";
        EXPECT_NE(std::system(line.c_str()), 0) << port;
        EXPECT_NE(ReadFile(err).find("--port"), std::string::npos) << port;
    }
}

} // namespace
