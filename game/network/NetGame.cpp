#include "game/network/NetGame.h"

#include "game/base/Debugger.h"
#include "game/content/MunitionLoader.h"
#include "game/core/AppLoop.h"
#include "game/core/FrameCycle.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/HandleMsg.h"
#include "game/network/Prediction.h"
#include "game/network/Reseau.h"
#include "game/network/SendMsg.h"
#include "game/network/conversions.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "platform/Text.h"

namespace {

// A machine says it is alive this often, so that its silence can be told from a quiet game.
constexpr std::int64_t kHeartbeatMs = 250;
// Silence after which the partner is shown as unsteady, and after which it is taken for gone.
constexpr std::int64_t kStallMs = 1000;
constexpr std::int64_t kGoneMs = 15000;

TDateTime lastBeat = 0;

bool Connected() {
    const TNetState state = ClientServer->State();
    return state == nsServerConnected || state == nsClientConnected;
}

// The other player stands where it was last seen while nothing comes from its machine.
void HoldOtherPlayer() {
    const TPlayfield& field = *Playfield;
    for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr && player != field.LocalPlayer) {
            player->SpeedX = 0;
            player->SpeedY = 0;
        }
    }
}

// Sends the heartbeat and watches the partner's silence. A partner that never sent a heartbeat
// (an older game) is not watched: its silence in the screens between levels is normal.
void WatchPeer() {
    if (!Connected()) {
        MenuNetwork.Stalled = false;
        return;
    }
    const TDateTime now = Now();
    if (MillisecondsBetween(lastBeat, now) >= kHeartbeatMs || now < lastBeat) {
        lastBeat = now;
        ClientServer->SendMessage(CodeBytes(ncHeartbeat));
    }
    if (!ClientServer->PeerBeats) {
        return;
    }
    const std::int64_t silence = MillisecondsBetween(ClientServer->LastHeard(), now);
    const bool stalled = silence >= kStallMs;
    if (stalled && silence >= kGoneMs) {
        WriteLog("PANIC MODE (Network): nothing from the other machine for 15 s; disconnected");
        MenuNetwork.Stalled = false;
        PeerLeft(plTimeout);
        return;
    }
    if (stalled) {
        HoldOtherPlayer();
        if (Playfield->NetworkGame) {
            ShowGameMessage(*Playfield, platform::Utf8ToWindows1252("Connexion instable"),
                            static_cast<int>(kHeartbeatMs));
        }
    }
    MenuNetwork.Stalled = stalled;
}

void QueueLocalState(TNetCommands& commands, const TPlayer& p, bool withEnemies) {
    commands.SendPosition(p.Number, static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
    commands.SendMoveRequest(p.Number, p.SpeedClass, p.MoveDir, p.Posture, p.Rising, p.Falling);
    commands.SendSpeed(p.Number, static_cast<std::int32_t>(p.SpeedX),
                       static_cast<std::int32_t>(p.SpeedY));
    if (withEnemies && &p == Playfield->Player1.get()) {
        const auto& enemies = Playfield->Ennemies;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            commands.SendEnemyPosition(static_cast<std::int32_t>(i), enemies[i]->X, enemies[i]->Y);
        }
    }
    commands.SendPlayerState(p.Number, p.Score, p.Life, p.Lives, p.Secrets);
}

void InstallMenuHooks() {
    TNetCommands& c = *NetCommands;
    MenuNetwork.SendLevelChoice = [&c](const std::string& file) { c.SendLevelChoice(file); };
    MenuNetwork.SendReady = [&c] { c.SendReady(); };
    MenuNetwork.SendQuit = [&c](const std::string& text) { c.SendQuit(text); };
    MenuNetwork.SendPause = [&c](bool paused) { c.SendPause(paused); };
    MenuNetwork.SendChat = [&c](const std::string& text) { c.SendChat(text); };
    MenuNetwork.SendStop = [&c] {
        if (const TPlayer* p = Playfield->LocalPlayer) {
            c.SendSpeed(p->Number, 0, 0);
            c.SendPosition(p->Number, static_cast<std::int32_t>(p->X),
                           static_cast<std::int32_t>(p->Y));
        }
    };
    MenuNetwork.Flush = [&c] { c.Flush(); };
    MenuNetwork.ProcessMessages = ProcessMessages;
    MenuNetwork.AllowSends = BeginNetworkLevel;
}

void InstallSimulationHooks() {
    TNetCommands& c = *NetCommands;
    NetworkHooks.SendProjectile = [&c](const TBalle& ball, std::int32_t id) {
        const int targets =
            (ball.Targets[0] ? 1 : 0) | (ball.Targets[1] ? 2 : 0) | (ball.Targets[2] ? 4 : 0);
        c.SendProjectile(ball.Munition != nullptr ? ball.Munition->Id : 0, ball.SpeedX, ball.SpeedY,
                         id, static_cast<std::int32_t>(ball.X), static_cast<std::int32_t>(ball.Y),
                         targets);
    };
    NetworkHooks.SendEnemyLife = [&c](int index, std::int32_t life) {
        c.SendEnemyLife(index, life, true);
    };
    NetworkHooks.SendObjectUsed = [&c](int index, int layer) {
        c.SendObjectVisible(index, layer, false);
    };
    NetworkHooks.MoveOtherPlayer = PredictOtherPlayer;
    NetworkHooks.RoundTripMs = RoundTripMs;
    NetworkHooks.SendLevelEnd = [&c](const TPlayerResults& r) {
        c.SendPlayerState(r.Number, r.Score, r.Life, r.Lives, r.Secrets);
        c.SendLevelEnd();
        c.Flush();
    };
}

} // namespace

void InstallNetwork() {
    ClientServer = std::make_unique<TClientServer>();
    NetCommands = std::make_unique<TNetCommands>(*ClientServer);
    InstallMenuHooks();
    InstallSimulationHooks();
    SetNetworkPoll(PollNetwork);
    SetFrameNetworkStep(NetworkFrameStep);
}

void RemoveNetwork() {
    SetFrameNetworkStep(nullptr);
    SetNetworkPoll(nullptr);
    NetworkHooks = {};
    MenuNetwork = {};
    LoginTargets = {};
    LevelCheckTargets = {};
    OnRefused = nullptr;
    if (ClientServer) {
        ClientServer->CloseConnection();
    }
    NetCommands.reset();
    ClientServer.reset();
}

void PollNetwork() {
    ClientServer->Poll();
    WatchPeer();
    // During play what arrived since the last frame is taken before the next one, and the token
    // goes back at once, so that neither waits for the end of a frame.
    if (Playfield->NetworkGame && Connected()) {
        ProcessMessages();
        NetCommands->Flush();
    }
}

void NetworkFrameStep() {
    TNetCommands& c = *NetCommands;
    // A connection that dropped during play is a partner who left.
    if (!Connected() && !Playfield->PeerAborted) {
        PeerLeft(ClientServer->Flooded() ? plFlood : plClosed);
    }
    // The local player's state leaves every frame; the enemies and a send token only when a
    // token is held, and the token's round trip gives the latency.
    if (const TPlayer* p = Playfield->LocalPlayer) {
        const int token = c.SendAllowed1 ? 1 : c.SendAllowed2 ? 2 : 0;
        QueueLocalState(c, *p, token != 0);
        if (token != 0) {
            c.SendToken(token);
            NoteTokenSent(token);
            (token == 1 ? c.SendAllowed1 : c.SendAllowed2) = false;
        }
    }
    c.Flush();
    ProcessMessages();
}
