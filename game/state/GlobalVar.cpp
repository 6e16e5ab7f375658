/*
 * Holds the two global environments and the level-wide routines that work on them. ClearLevel
 * frees a level's records and puts the playfield's level values back to their defaults.
 * ResumeAfterPause moves the stored times later by the length of a pause. CountSecretObjects
 * counts the placed objects whose element is a secret place. All of these reach the level through
 * Playfield, so it must be made before any of them runs.
 */
#include "game/state/GlobalVar.h"

#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/FrameRate.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/state/LevelBounds.h"
#include "game/state/ShapeIndex.h"
#include "game/state/WobObject.h"

std::unique_ptr<TGameEnv> GameEnv;
std::unique_ptr<TPlayfield> Playfield;
bool ShuttingDown = false;

void ResetRunFlags() {
    Playfield->LevelEnded = false;
    Playfield->GameOverRequested = false;
}

TGameEnv::TGameEnv() = default;
TGameEnv::~TGameEnv() = default;

TPlayfield::TPlayfield() = default;

// Each flying icon holds one surface reference, released here. The music stream is closed before
// the unique_ptr frees it.
TPlayfield::~TPlayfield() {
    for (TFlyingIcon& icon : FlyingIcons) {
        ReleaseSurface(icon.Picture);
    }
    if (Music) {
        CloseStream(Music.get());
    }
}

// FlyingIcons and Teleporter are left alone, so they survive from one level to the next. The shape
// index is ended before the bound lists are emptied.
void ClearLevel() {
    EndShapeIndex();
    TPlayfield& env = *Playfield;
    env.Background.reset();
    if (env.Music) {
        CloseStream(env.Music.get());
        env.Music.reset();
    }
    for (auto& layer : env.Layers) {
        layer.clear();
    }
    Elements.clear();
    Bounds.clear();
    env.Ennemies.clear();
    env.SrcEnnemies.clear();
    BorderBars.clear();
    PlacedBounds.clear();
    env.Balls.reset();
    // Player 2 shares player 1's description when both use the same file; the shared
    // pointer frees it once, with its last holder.
    env.Player2.reset();
    env.Player1.reset();
    env.ScrollX = 0;
    env.ScrollY = 0;
    env.LevelWidth = 0;
    env.LevelHeight = 0;
    env.TerminalSpeed = kDefaultTerminalSpeed;
    env.NetworkGame = false;
    env.HasMusic = false;
    env.MessageText.clear();
    env.MessageDuration = 0;
    ResetRunFlags();
}

void ResumeAfterPause() {
    TPlayfield& env = *Playfield;
    // d is the pause length in milliseconds, and every time stored during play moves later by it.
    // For example, after a 1500 ms pause, a ball launched 200 ms before the pause has again been
    // in flight for 200 ms.
    const std::int64_t d = MillisecondsBetween(env.PauseStart, Now());
    if (env.Balls) {
        for (auto& ball : env.Balls->List) {
            ball->LaunchTime += d;
        }
    }
    // Player 2's times move only in a network game.
    for (TPlayer* player : {env.Player1.get(), env.NetworkGame ? env.Player2.get() : nullptr}) {
        if (player != nullptr) {
            player->LastShot += d;
            player->DeathTime += d;
            player->LastHit += d;
        }
    }
    for (auto& enemy : env.Ennemies) {
        enemy->LastShot += d;
    }
    env.MessageStart += d;
    // Restarting the frame clock keeps the pause out of the next frame's duration.
    env.LastFrameTime = Now();
}

int CountSecretObjects() {
    int count = 0;
    for (const auto& layer : Playfield->Layers) {
        for (const auto& object : layer) {
            // A negative EltIndex wraps to a huge size_t and fails the bound test, so it is not
            // counted.
            const size_t index = static_cast<size_t>(object->EltIndex);
            if (index < Elements.size() && Elements[index]->SecretPlace) {
                ++count;
            }
        }
    }
    return count;
}
