#include "game/network/NetGame.h"

#include "game/content/MunitionLoader.h"
#include "game/core/AppLoop.h"
#include "game/core/FrameCycle.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/HandleMsg.h"
#include "game/network/Reseau.h"
#include "game/network/SendMsg.h"
#include "game/simulation/NetworkHooks.h"
#include "game/state/GlobalVar.h"

namespace {

void QueueLocalState(TNetCommands& commands, const TPlayer& p) {
    commands.SendPosition(p.Number, static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
    commands.SendMoveRequest(p.Number, p.SpeedClass, p.MoveDir, p.Posture, p.Rising, p.Falling);
    commands.SendSpeed(p.Number, static_cast<std::int32_t>(p.SpeedX),
                       static_cast<std::int32_t>(p.SpeedY));
    if (&p == GameEnv->Player1.get()) {
        const auto& enemies = GameEnv->Ennemies;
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
        if (const TPlayer* p = GameEnv->LocalPlayer) {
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
    SetNetworkPoll([] { ClientServer->Poll(); });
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

void NetworkFrameStep() {
    TNetCommands& c = *NetCommands;
    // A connection that dropped during play is a partner who left.
    const TNetState state = ClientServer->State();
    if (state != nsServerConnected && state != nsClientConnected && !PeerAborted) {
        PeerAborted = true;
        PauseStart = Now();
    }
    if (const TPlayer* p = GameEnv->LocalPlayer) {
        if (c.SendAllowed1) {
            QueueLocalState(c, *p);
            c.SendToken(1);
            c.SendAllowed1 = false;
        } else if (c.SendAllowed2) {
            QueueLocalState(c, *p);
            c.SendToken(2);
            c.SendAllowed2 = false;
        }
    }
    c.Flush();
    ProcessMessages();
}
