/*
 * Plays a networked level between two runs of the tool, one server and one client, printing one
 * compact JSON line per event and per frame. Both sides parse a plan, connect, exchange logins,
 * and settle on a level: the server checks every level of every world with the peer and sends its
 * choice, while the client waits to receive it. Connecting, login and level choice share one
 * deadline. Frames are then run at a fixed wall-clock pace until the frame count is reached, the
 * level ends or the peer leaves. Callbacks such as OnRefused, the end-level hook, LoginTargets and
 * MenuNetwork.LevelReceived are globals pointed at this run's locals.
 */
#include "tools/inspect/NetPlay.h"

#include "game/base/GameClock.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/HandleMsg.h"
#include "game/network/LevelScan.h"
#include "game/network/NetGame.h"
#include "game/network/Prediction.h"
#include "game/network/Reseau.h"
#include "game/network/SendMsg.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"
#include "tools/inspect/Simulate.h"
#include "tools/inspect/StateJson.h"

#include <chrono>
#include <memory>
#include <thread>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds allowed, by default, for connecting, logging in and choosing a level together.
constexpr int kDefaultTimeoutS = 30;
constexpr int kHighestPort = 65535;
// After the level's end a side keeps the connection this long, so that the other side reads it.
constexpr auto kLinger = std::chrono::milliseconds(500);
// Sleep between polls while waiting, so waiting does not spin the processor.
constexpr auto kPollPause = std::chrono::milliseconds(2);

// The network layer belongs to the run while it lasts.
class TNetworkRun {
  public:
    // Installs the network layer for the object's lifetime. The destructor also clears the
    // end-level hook that NetPlayCommand sets, whose lambda refers to that function's locals.
    TNetworkRun() { InstallNetwork(); }
    ~TNetworkRun() {
        SetEndLevelHook(nullptr);
        RemoveNetwork();
    }
    TNetworkRun(const TNetworkRun&) = delete;
    TNetworkRun& operator=(const TNetworkRun&) = delete;
};

// Server decides whether this side listens and picks the level. Name and Level are held in
// Windows-1252, and Run carries the frame count, step and keys for RunFrame.
struct TNetPlan {
    bool Server = true;
    std::string Name;
    std::string Level;
    int Timeout = kDefaultTimeoutS;
    TRunPlan Run;
};

// Host and port are written straight into ClientServer, so the network layer must already be
// installed. The port must lie between 1 and 65535, and the name defaults to the role's own text.
// Only the server needs --level. Frames defaults to 0, which runs no frame at all.
TNetPlan ParseNetPlan(const TCommandLine& line) {
    const auto option = [&line](const char* name, const std::string& fallback) {
        const auto found = line.Options.find(name);
        return found == line.Options.end() ? fallback : found->second;
    };
    TNetPlan plan;
    const std::string role = option("--role", "");
    if (role != "server" && role != "client") {
        throw InspectError("--role takes server or client");
    }
    plan.Server = role == "server";
    ClientServer->Host = option("--host", "127.0.0.1");
    ClientServer->Port = ParseCount(option("--port", std::to_string(kNetworkPort)), "--port", 1);
    if (ClientServer->Port > kHighestPort) {
        throw InspectError("--port takes a port from 1 to 65535");
    }
    plan.Name = platform::Utf8ToWindows1252(option("--name", role));
    plan.Level = platform::Utf8ToWindows1252(option("--level", ""));
    if (plan.Server && plan.Level.empty()) {
        throw InspectError("the server needs --level FILE.lev");
    }
    plan.Run.Frames = ParseCount(option("--frames", "0"), "--frames", 0);
    plan.Timeout =
        ParseCount(option("--timeout", std::to_string(kDefaultTimeoutS)), "--timeout", 1);
    ParseKeys(line, plan.Run);
    return plan;
}

bool Connected() {
    const TNetState state = ClientServer->State();
    return state == nsServerConnected || state == nsClientConnected;
}

// Polls the connection until done holds; false when the deadline passes first.
bool WaitFor(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        PollNetwork();
        std::this_thread::sleep_for(kPollPause);
    }
    return true;
}

// Listens, or connects with retries 1, 2, 4, 8 ... seconds apart, until connected.
void Connect(const TNetPlan& plan, Clock::time_point deadline) {
    // The server listens once and fails at once if it is not listening. The client retries only
    // while it is still connecting, doubling the gap each time. After a first attempt at t0, it
    // retries near t0+1, t0+3, t0+7 and so on, until it is connected or the deadline passes.
    if (plan.Server) {
        ClientServer->StartServer();
        if (ClientServer->State() != nsServerListening) {
            throw InspectError("cannot listen on port " + std::to_string(ClientServer->Port));
        }
    } else {
        ClientServer->StartClient();
    }
    auto lastAttempt = Clock::now();
    int delay = 1;
    const bool done = WaitFor(deadline, [&] {
        if (!plan.Server && ClientServer->State() == nsClientConnecting &&
            Clock::now() - lastAttempt >= std::chrono::seconds(delay)) {
            lastAttempt = Clock::now();
            delay *= 2;
            ClientServer->StartClient();
        }
        return Connected();
    });
    if (!done) {
        throw InspectError("no connection could be had");
    }
}

// plQuit, and any value not named in the switch, map to "quit".
const char* ReasonName(TPeerLeft reason) {
    switch (reason) {
    case plClosed:
        return "closed";
    case plTimeout:
        return "timeout";
    case plFlood:
        return "flood";
    case plViolation:
        return "violation";
    case plQuit:
        break;
    }
    return "quit";
}

// A player; inside tells that its collision box overlaps a bound, where no player may stand.
json PlayerJson(const TPlayer& p) {
    // The box comes from the player's current sprite at its position, and is checked against the
    // placed bounds.
    const bool inside = OverlapsBounds(CollisionBox(PlayerSprite(p), p.X, p.Y));
    return {{"number", p.Number}, {"x", Number(p.X)}, {"y", Number(p.Y)}, {"score", p.Score},
            {"life", p.Life},     {"lives", p.Lives}, {"inside", inside}};
}

// Only players that exist are listed. The projectile list is empty when the playfield has no
// Balls.
json FrameJson(int frame) {
    json players = json::array();
    for (const TPlayer* p : {Playfield->Player1.get(), Playfield->Player2.get()}) {
        if (p != nullptr) {
            players.push_back(PlayerJson(*p));
        }
    }
    json enemies = json::array();
    for (const auto& e : Playfield->Ennemies) {
        enemies.push_back({{"x", Number(e->X)}, {"y", Number(e->Y)}, {"life", e->Life}});
    }
    json projectiles = json::array();
    if (Playfield->Balls) {
        for (const auto& b : Playfield->Balls->List) {
            projectiles.push_back({{"x", Number(b->X)}, {"y", Number(b->Y)}});
        }
    }
    // The wall clock, so that the two machines' views of one moment can be set side by side.
    const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return {{"frame", frame},     {"ms", wallMs},       {"rtt", RoundTripMs()},
            {"players", players}, {"enemies", enemies}, {"projectiles", projectiles}};
}

// The server: every level of every world checked, then the chosen one started as player 1.
void ServerChoosesLevel(const TNetPlan& plan, Clock::time_point deadline, const TLineSink& print) {
    // Loads every .wrd file under data/wrd. The worlds vector owns them, and order holds the raw
    // pointers that the scan walks, so both must outlive the scan.
    std::vector<std::unique_ptr<TWorld>> worlds;
    std::vector<TWorld*> order;
    for (const std::string& fileName : platform::ListFiles(AppDir + "data/wrd", ".wrd")) {
        worlds.push_back(std::make_unique<TWorld>(DataPath("wrd", fileName), false));
        order.push_back(worlds.back().get());
    }
    TLevelScan scan;
    // Prints one check line per level as the scan finishes comparing it; equal is the comparison's
    // result.
    scan.OnChecked = [&print](const TLevel& level, bool equal) {
        print({{"event", "check"},
               {"file", platform::Windows1252ToUtf8(level.FileName)},
               {"equal", equal}});
    };
    scan.Start(order);
    // Waits while scan.Poll reports more work, stopping early if the connection drops. The later
    // Connected test tells a drop apart from a finished scan. A timeout ends in the same error.
    if (!WaitFor(deadline,
                 [&] {
                     ProcessMessages();
                     return !Connected() || !scan.Poll();
                 }) ||
        !Connected()) {
        throw InspectError("the client left during the level check");
    }
    // The chosen file must appear in some world, marked MultiPlayer, with the scan having set
    // PeerHasLevel for it.
    bool offered = false;
    for (const TWorld* world : order) {
        for (const auto& level : world->Levels) {
            offered = offered ||
                      (level->FileName == plan.Level && level->MultiPlayer && level->PeerHasLevel);
        }
    }
    if (!offered) {
        throw InspectError(platform::Windows1252ToUtf8(plan.Level) +
                           " is not a network level that both sides hold identically");
    }
    // The choice is sent and flushed before this side loads the level. BeginNetworkLevel comes
    // before StartLevel.
    NetCommands->SendLevelChoice(plan.Level);
    NetCommands->Flush();
    BeginNetworkLevel();
    if (!StartLevel(plan.Level)) {
        throw InspectError("cannot load " + platform::Windows1252ToUtf8(plan.Level));
    }
    // Set only after StartLevel succeeds; the server always plays player 1.
    Playfield->NetworkGame = true;
    Playfield->LocalPlayer = Playfield->Player1.get();
}

} // namespace

void NetPlayCommand(const TCommandLine& line, const TLineSink& print) {
    // Declared first, so the network layer is removed only after everything else in this function
    // has ended.
    const TNetworkRun network;
    const TNetPlan plan = ParseNetPlan(line);
    // One deadline covers connecting, login and the level choice. The frame loop is paced
    // separately.
    const auto deadline = Clock::now() + std::chrono::seconds(plan.Timeout);
    OnRefused = [&print](const std::string& reason) {
        print({{"event", "refused"}, {"reason", platform::Windows1252ToUtf8(reason)}});
    };
    bool ended = false;
    // Prints level-end only on the first call. ended also stops the frame loop and triggers the
    // linger below.
    SetEndLevelHook([&] {
        if (!ended) {
            print({{"event", "level-end"}});
        }
        ended = true;
    });
    Connect(plan, deadline);
    print({{"event", "connected"}});

    std::string peerName;
    bool loggedIn = false;
    bool levelReceived = false;
    // The message handlers write the peer's name, the login flag and the level flag into these
    // locals. The pointers are cleared again once the level is settled.
    LoginTargets = {&peerName, &loggedIn};
    MenuNetwork.LevelReceived = &levelReceived;
    // Both roles send a login; plan.Server tells the peer which role this side has.
    NetCommands->SendLogin(plan.Server, plan.Name);
    NetCommands->Flush();
    if (!WaitFor(deadline,
                 [&] {
                     ProcessMessages();
                     return loggedIn || !Connected();
                 }) ||
        !Connected()) {
        throw InspectError("the peer did not log in");
    }
    print({{"event", "login"}, {"peer", platform::Windows1252ToUtf8(peerName)}});

    const TManualControls controls;
    PreparePlay();
    // Both runs execute this same line, so the server and the client seed their random generator
    // with the same value before the level starts.
    platform::SeedRandom(0);
    if (plan.Server) {
        ServerChoosesLevel(plan, deadline, print);
    } else if (!WaitFor(deadline,
                        [&] {
                            ProcessMessages();
                            return levelReceived || !Connected() || MenuNetwork.GameEnded;
                        }) ||
               !levelReceived) {
        throw InspectError("no level was chosen");
    }
    MenuNetwork.LevelReceived = nullptr;
    LoginTargets = {};
    print({{"event", "level"},
           {"file", platform::Windows1252ToUtf8(plan.Server ? plan.Level : ChosenLevel)}});

    auto next = Clock::now();
    bool stalled = false;
    // next advances by DtMs each frame, whatever the frame costs. If a frame runs late, the next
    // ones start at once until the pace catches up.
    for (int frame = 1; frame <= plan.Run.Frames && !ended; ++frame) {
        WaitFor(next, [] { return false; });
        next += std::chrono::milliseconds(plan.Run.DtMs);
        // A dropped connection that no abort has reported yet is reported here as a flood or a
        // close. The peer-left line is then printed, and the function returns without sending a
        // quit.
        if (!Connected() && !Playfield->PeerAborted) {
            PeerLeft(ClientServer->Flooded() ? plFlood : plClosed);
        }
        if (Playfield->PeerAborted) {
            print({{"event", "peer-left"}, {"reason", ReasonName(MenuNetwork.PeerLeftReason)}});
            return;
        }
        // A stalled or resumed line is printed only when the stall state changes, not on every
        // frame.
        if (MenuNetwork.Stalled != stalled) {
            stalled = MenuNetwork.Stalled;
            print({{"event", stalled ? "stalled" : "resumed"}});
        }
        RunFrame(plan.Run, frame);
        print(FrameJson(frame));
    }
    // After the level ends, this side keeps processing messages for up to kLinger, or until the
    // peer disconnects, so the peer can read the end.
    if (ended) {
        WaitFor(Clock::now() + kLinger, [] {
            ProcessMessages();
            return !Connected();
        });
    }
    // The quit is sent with empty text both after the last frame and after a level end.
    NetCommands->SendQuit("");
    NetCommands->Flush();
}

} // namespace inspect
