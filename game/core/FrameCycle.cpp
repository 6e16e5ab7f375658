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
void MoveOtherPlayer(TPlayfield& field) {
    if (NetworkHooks.MoveOtherPlayer) {
        NetworkHooks.MoveOtherPlayer();
        return;
    }
    if (field.LocalPlayer == nullptr) {
        return;
    }
    for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr && player->Number != field.LocalPlayer->Number) {
            player->X += player->SpeedX * field.FrameSeconds;
            player->Y += player->SpeedY * field.FrameSeconds;
        }
    }
}

} // namespace

void UpdateCamera(TPlayfield& field) {
    const TPlayer* player = field.LocalPlayer;
    if (player == nullptr) {
        return;
    }
    int sw = 0;
    int sh = 0;
    if (player->Movement != nullptr && player->Movement->Sprite != nullptr) {
        sw = player->Movement->Sprite->FrameWidth;
        sh = player->Movement->Sprite->FrameHeight;
    }
    field.ScrollX = static_cast<int>(player->X) - (kScreenWidth - sw) / 2;
    if (field.ScrollX < 0) {
        field.ScrollX = 0;
    }
    if (field.LevelWidth - kScreenWidth < field.ScrollX) {
        field.ScrollX = field.LevelWidth - kScreenWidth;
    }
    field.ScrollY = static_cast<int>(player->Y) - (kScreenHeight - sh) / 2;
    if (field.ScrollY < 0) {
        field.ScrollY = 0;
    }
    if (field.LevelHeight - kScreenHeight < field.ScrollY) {
        field.ScrollY = field.LevelHeight - kScreenHeight;
    }
}

void StepGame(TPlayfield& field, float seconds) {
    BeginShapeIndex();
    field.FrameSeconds = seconds;
    AddLevelTime(seconds);
    if (field.LocalPlayer != nullptr) {
        MovePlayer(field, *field.LocalPlayer);
        FallBelowLevel(field, *field.LocalPlayer);
    }
    UpdateCamera(field);
    if (field.NetworkGame) {
        MoveOtherPlayer(field);
    }
    for (auto& enemy : field.Ennemies) {
        UpdateEnemy(field, *enemy);
    }
    UpdateProjectiles(field);
    MoveFlyingIcons(field);
    if (field.LocalPlayer != nullptr) {
        ApplyElementEffects(field, *field.LocalPlayer);
    }
    HandleLostLife(field);
    EndShapeIndex();
}

void StepSinceLastFrame(TPlayfield& field) {
    const TDateTime now = Now();
    const double elapsedMs =
        static_cast<double>(std::abs(MillisecondsBetween(field.LastFrameTime, now)));
    field.LastFrameTime = now;
    // A late frame runs as several equal steps, none longer than the longest step the rules
    // take, so that no frame moves anything further than one such step can.
    const auto steps =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(elapsedMs / kLongestStepMs)));
    const auto seconds = static_cast<float>(elapsedMs / static_cast<double>(steps) / 1000.0);
    // Once the level has ended, its end screen is up: the rest of the frame does not play on.
    for (std::int64_t step = 0; step < steps && !field.LevelEnded; ++step) {
        StepGame(field, seconds);
    }
}

void GameFrame() {
    TPlayfield& field = *Playfield;
    StepSinceLastFrame(field);
    DrawWorld(field);
    DrawHud(field);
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
    if (field.NetworkGame && networkStep) {
        networkStep();
    }
    if (field.GameOverRequested && frameScreens.ShowGameOver) {
        field.GameOverRequested = false;
        frameScreens.ShowGameOver();
    } else if (field.NetworkGame && field.PauseRequested && frameScreens.ShowPause) {
        frameScreens.ShowPause();
    } else if (field.NetworkGame && field.PeerAborted && frameScreens.ShowAborted) {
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
    TPlayfield& field = *Playfield;
    // An inactive window freezes the game: the loop may sleep until the window comes back.
    done = !MainWindowActive();
    if (done) {
        windowAway = true;
        return;
    }
    if (windowAway) {
        // The time spent away from the window is no time of play.
        windowAway = false;
        field.LastFrameTime = Now();
    }
    if (GameEnv->FrameDisplay) {
        CountFrame(*GameEnv->FrameDisplay);
    }
    GameFrame();
    ControlPlayer(field);
}
