#include "game/core/FrameCycle.h"

#include "game/base/Animation.h"
#include "game/base/GameConstants.h"
#include "game/content/Sprites.h"
#include "game/core/AppLoop.h"
#include "game/core/InputUnit.h"
#include "game/core/LevelTime.h"
#include "game/drawing/HudDrawing.h"
#include "game/drawing/WorldDrawing.h"
#include "game/presentation/FrameRate.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/simulation/Projectiles.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/ShapeIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

TFrameScreens frameScreens;
std::function<void()> networkStep;
bool windowAway = false; // the last idle pass found the window inactive

// The other player of a network game: as the network layer predicts it, or on at the speed its
// machine last sent.
void MoveOtherPlayer() {
    const TGameEnv& env = *GameEnv;
    if (NetworkHooks.MoveOtherPlayer) {
        NetworkHooks.MoveOtherPlayer();
        return;
    }
    if (env.LocalPlayer == nullptr) {
        return;
    }
    for (TPlayer* player : {env.Player1.get(), env.Player2.get()}) {
        if (player != nullptr && player->Number != env.LocalPlayer->Number) {
            player->X += player->SpeedX * FrameSeconds;
            player->Y += player->SpeedY * FrameSeconds;
        }
    }
}

} // namespace

void UpdateCamera() {
    TGameEnv& env = *GameEnv;
    const TPlayer* player = env.LocalPlayer;
    if (player == nullptr) {
        return;
    }
    int sw = 0;
    int sh = 0;
    if (player->Movement != nullptr && player->Movement->Sprite != nullptr) {
        sw = player->Movement->Sprite->FrameWidth;
        sh = player->Movement->Sprite->FrameHeight;
    }
    env.ScrollX = static_cast<int>(player->X) - (kScreenWidth - sw) / 2;
    if (env.ScrollX < 0) {
        env.ScrollX = 0;
    }
    if (env.LevelWidth - kScreenWidth < env.ScrollX) {
        env.ScrollX = env.LevelWidth - kScreenWidth;
    }
    env.ScrollY = static_cast<int>(player->Y) - (kScreenHeight - sh) / 2;
    if (env.ScrollY < 0) {
        env.ScrollY = 0;
    }
    if (env.LevelHeight - kScreenHeight < env.ScrollY) {
        env.ScrollY = env.LevelHeight - kScreenHeight;
    }
}

void StepGame(float seconds) {
    BeginShapeIndex();
    FrameSeconds = seconds;
    AddLevelTime(seconds);
    if (GameEnv->LocalPlayer != nullptr) {
        MovePlayer(*GameEnv->LocalPlayer);
        FallBelowLevel(*GameEnv->LocalPlayer);
    }
    UpdateCamera();
    if (GameEnv->NetworkGame) {
        MoveOtherPlayer();
    }
    for (auto& enemy : GameEnv->Ennemies) {
        UpdateEnemy(*enemy);
    }
    UpdateProjectiles();
    MoveFlyingIcons();
    if (GameEnv->LocalPlayer != nullptr) {
        ApplyElementEffects(*GameEnv->LocalPlayer);
    }
    HandleLostLife();
    EndShapeIndex();
}

void StepSinceLastFrame() {
    const TDateTime now = Now();
    const double elapsedMs = static_cast<double>(std::abs(MillisecondsBetween(LastFrameTime, now)));
    LastFrameTime = now;
    // A late frame runs as several equal steps, none longer than the longest step the rules
    // take, so that no frame moves anything further than one such step can.
    const auto steps =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(elapsedMs / kLongestStepMs)));
    const auto seconds = static_cast<float>(elapsedMs / static_cast<double>(steps) / 1000.0);
    // Once the level has ended, its end screen is up: the rest of the frame does not play on.
    for (std::int64_t step = 0; step < steps && !LevelEnded; ++step) {
        StepGame(seconds);
    }
}

void GameFrame() {
    StepSinceLastFrame();
    DrawWorld();
    DrawHud();
    TPicCursor* cursor = InputEvents && InputEvents->Mouse ? &InputEvents->Mouse->Cursor : nullptr;
    if (cursor != nullptr && cursor->Visible &&
        MillisecondsBetween(GameEnv->LastMouseMove, Now()) > 0) {
        SetCursorVisible(*cursor, false);
    }
    if (GameEnv->FrameDisplay) {
        DrawFrameRate(*GameEnv->FrameDisplay);
    }
    if (cursor != nullptr) {
        DrawCursor(*cursor);
    }
    FlipScreen();
    if (GameEnv->NetworkGame && networkStep) {
        networkStep();
    }
    if (GameOverRequested && frameScreens.ShowGameOver) {
        GameOverRequested = false;
        frameScreens.ShowGameOver();
    } else if (GameEnv->NetworkGame && PauseRequested && frameScreens.ShowPause) {
        frameScreens.ShowPause();
    } else if (GameEnv->NetworkGame && PeerAborted && frameScreens.ShowAborted) {
        frameScreens.ShowAborted();
    }
}

void SetFrameNetworkStep(std::function<void()> step) {
    networkStep = std::move(step);
}

void SetFrameScreens(TFrameScreens screens) {
    frameScreens = std::move(screens);
}

void OnGameIdle(bool& done) {
    // An inactive window freezes the game: the loop may sleep until the window comes back.
    done = !MainWindowActive();
    if (done) {
        windowAway = true;
        return;
    }
    if (windowAway) {
        // The time spent away from the window is no time of play.
        windowAway = false;
        LastFrameTime = Now();
    }
    if (GameEnv->FrameDisplay) {
        CountFrame(*GameEnv->FrameDisplay);
    }
    GameFrame();
    ControlPlayer();
}
