#include "game/core/FrameCycle.h"

#include "game/base/Animation.h"
#include "game/base/GameConstants.h"
#include "game/content/Elts.h"
#include "game/content/Sprites.h"
#include "game/core/AppLoop.h"
#include "game/core/InputUnit.h"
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

namespace {

TFrameScreens frameScreens;
std::function<void()> networkStep;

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

// The frame an object shows now, re-basing its animation clock to keep the numbers small.
TFrameSource CurrentFrameSource(TWobObject& object, const TWobElement& e, int& width, int& height) {
    const bool drawable = e.Animated && e.FramesCount >= 1 && e.FrameWidth > 0 &&
                          e.PictureWidth >= e.FrameWidth + e.FrameSeparator;
    if (!drawable) {
        width = e.PictureWidth;
        height = e.PictureHeight;
        if (e.Animated) {
            width = std::min(e.FrameWidth > 0 ? e.FrameWidth : e.PictureWidth, e.PictureWidth);
            height = std::min(e.FrameHeight > 0 ? e.FrameHeight : e.PictureHeight, e.PictureHeight);
            return TFrameSource{e.FrameSeparator, e.FrameSeparator};
        }
        return TFrameSource{};
    }
    width = e.FrameWidth;
    height = e.FrameHeight;
    if (e.FPS <= 0) {
        object.CurrentFrame = 0;
        return ElementFrameSource(e, 0);
    }
    object.CurrentFrame = AdvanceAnimation(object.AnimStart, e.FPS, e.FramesCount, Now());
    return ElementFrameSource(e, object.CurrentFrame);
}

void DrawBackground() {
    const TBackGround* background = GameEnv->Background.get();
    if (background == nullptr) {
        return;
    }
    const TFrameSource offset = BackgroundOffset();
    const int bw = background->Width;
    const int bh = background->Height;
    const bool small = kScreenWidth > bw || bh < kScreenHeight;
    BlitSurface(background->Picture, 0, 0, offset.X, offset.Y, small ? bw : kScreenWidth,
                small ? bh : kScreenHeight, false);
}

void DrawLayer(int n) {
    for (auto& object : Layers[static_cast<size_t>(n - 1)]) {
        DrawPlacedObject(*object);
    }
}

} // namespace

TFrameSource BackgroundOffset() {
    const TGameEnv& env = *GameEnv;
    const int bw = env.Background->Width;
    const int bh = env.Background->Height;
    const int lw = env.LevelWidth;
    const int lh = env.LevelHeight;
    TFrameSource offset;
    if (lw - bw > 0) {
        offset.X = static_cast<int>(static_cast<std::int64_t>(bw - kScreenWidth) * env.ScrollX /
                                    (lw - bw));
    }
    if (lh - bh > 0) {
        offset.Y = static_cast<int>(static_cast<std::int64_t>(bh - kScreenHeight) * env.ScrollY /
                                    (lh - bh));
    }
    // Kept inside the picture, so the copied rectangle never leaves it near the level's end.
    offset.X = std::clamp(offset.X, 0, std::max(0, bw - kScreenWidth));
    offset.Y = std::clamp(offset.Y, 0, std::max(0, bh - kScreenHeight));
    return offset;
}

TFrameSource ElementFrameSource(const TWobElement& e, int frame) {
    const TFrameOrigin origin =
        FrameOrigin(frame, e.PictureWidth, e.FrameWidth, e.FrameHeight, e.FrameSeparator);
    return TFrameSource{origin.X, origin.Y};
}

void DrawPlacedObject(TWobObject& object) {
    if (!object.Active || object.EltIndex < 0 ||
        static_cast<size_t>(object.EltIndex) >= Elements.size()) {
        return;
    }
    const TWobElement& e = *Elements[static_cast<size_t>(object.EltIndex)];
    const int dx = object.X - GameEnv->ScrollX;
    const int dy = object.Y - GameEnv->ScrollY;
    int width = 0;
    int height = 0;
    const TFrameSource src = CurrentFrameSource(object, e, width, height);
    BlitSurface(e.Surface, dx, dy, src.X, src.Y, width, height, e.UsesTransparency);
    if (height <= 0 || (!object.DownInf && object.Down <= 0)) {
        return;
    }
    // A column of tiles below the object: to the screen's bottom, or Down tiles.
    int first = 1;
    if (dy + height < 0) {
        first = (-dy) / height;
    }
    for (int tile = std::max(first, 1);; ++tile) {
        if (!object.DownInf && tile > object.Down) {
            break;
        }
        const int ty = dy + tile * height;
        if (ty >= kScreenHeight) {
            break;
        }
        BlitSurface(e.Surface, dx, ty, src.X, src.Y, width, height, e.UsesTransparency);
    }
}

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

void GameFrame() {
    BeginShapeIndex();
    DrawBackground();
    const TDateTime now = Now();
    FrameSeconds = static_cast<float>(std::abs(MillisecondsBetween(LastFrameTime, now)) / 1000.0);
    LastFrameTime = now;
    if (GameEnv->LocalPlayer != nullptr) {
        MovePlayer(*GameEnv->LocalPlayer);
    }
    UpdateCamera();
    if (GameEnv->NetworkGame) {
        MoveOtherPlayer();
    }
    for (int n = 4; n >= 1; --n) {
        if (n == 3) {
            for (auto& enemy : GameEnv->Ennemies) {
                UpdateEnemy(*enemy);
                DrawEnemy(*enemy);
            }
            UpdateProjectiles();
        }
        if (n == 2) {
            DrawPlayers();
        }
        DrawLayer(n);
    }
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
    if (GameEnv->LocalPlayer != nullptr) {
        ApplyElementEffects(*GameEnv->LocalPlayer);
    }
    HandleLostLife();
    EndShapeIndex();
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
        return;
    }
    if (GameEnv->FrameDisplay) {
        CountFrame(*GameEnv->FrameDisplay);
    }
    GameFrame();
    ControlPlayer();
}
