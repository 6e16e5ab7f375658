#include "game/simulation/PlayerControl.h"

#include "game/base/Debugger.h"
#include "game/content/Players.h"
#include "game/presentation/Sound.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/GlobalVar.h"
#include "game/state/MovementChoice.h"
#include "platform/Input.h"
#include "platform/Pad.h"

#include <array>
#include <optional>
#include <string>

namespace {

// Held on the keyboard or on the playing controller.
bool ActionHeld(TAction action) {
    const size_t n = static_cast<size_t>(action);
    return platform::IsVirtualKeyDown(GameEnv->Keys[n]) ||
           platform::IsPadButtonDown(GameEnv->PadButtons[n]);
}

// Starts a jump in direction when the player stands on a bound and has a normal-speed jump
// movement for that direction; true when it jumped.
bool StartJump(TPlayer& player, int direction) {
    if (!HasMovement(player, direction, scNormal, false, psJumping) ||
        !StandsOnBounds(CollisionBox(PlayerSprite(player), player.X, player.Y))) {
        return false;
    }
    const TMovement* jump = FindMovement(player, direction, scNormal, false, psJumping);
    player.SpeedY = static_cast<float>(-jump->Jump);
    player.Rising = true;
    PlaySample(player.Source->Sounds[csJump]);
    return true;
}

// Candidate directions and postures of the fallback search, nearest to the request first.
std::array<int, 3> DirectionsToTry(int direction) {
    switch (direction) {
    case 1:
        return {1, 0, -1};
    case -1:
        return {-1, 0, 1};
    default:
        return {0, 1, -1};
    }
}

std::array<int, 3> PosturesToTry(int posture) {
    switch (posture) {
    case psFalling:
        return {psFalling, psOnGround, psJumping};
    case psJumping:
        return {psJumping, psOnGround, psFalling};
    default:
        return {psOnGround, psFalling, psJumping};
    }
}

// The nearest direction and posture, from the request, that the character has a movement for.
// The speed class takes no part in HasMovement, so the requested class is the one kept.
struct TChoice {
    int Direction = 0;
    int Posture = 0;
};

std::optional<TChoice> NearestMovement(const TPlayer& player, int direction, int speedClass,
                                       int posture) {
    for (const int d : DirectionsToTry(direction)) {
        for (const int p : PosturesToTry(posture)) {
            if (HasMovement(player, d, speedClass, false, p)) {
                return TChoice{d, p};
            }
        }
    }
    return std::nullopt;
}

} // namespace

void ControlPlayer() {
    TPlayer* player = GameEnv ? GameEnv->LocalPlayer : nullptr;
    if (player == nullptr) {
        return;
    }
    // Keys do not act on a player who is being teleported: it comes out standing.
    const auto held = [player](TAction action) {
        return !player->Teleporting && ActionHeld(action);
    };
    int direction = 0;
    int speedClass = scNormal;
    int posture = psOnGround;
    if (player->Falling) {
        posture = psFalling;
    }
    if (player->Rising) {
        posture = psJumping;
    }
    // Crouching on the ground asks for the slowest movements marked Down, the ones the editor
    // calls crouching; a character without them falls back to its movements on the ground.
    const bool crouching = posture == psOnGround && held(kaCrouch);
    if (crouching) {
        posture = psFalling;
    }
    if (held(kaRight)) {
        direction = 1;
    }
    if (held(kaLeft)) {
        direction = -1;
    }
    // The jump takes the normal speed class: run and slow are read after it.
    if (held(kaJump) && !held(kaCrouch) && StartJump(*player, direction)) {
        posture = psJumping;
    }
    if (held(kaRun)) {
        speedClass = scRun;
    }
    if (held(kaSlow) || crouching) {
        speedClass = scSlow;
    }

    const std::optional<TChoice> choice = NearestMovement(*player, direction, speedClass, posture);
    if (!choice) {
        WriteLog("PANIC MODE : No movement found for current player when requesting " +
                 std::to_string(direction) + " " + std::to_string(speedClass) + " " +
                 std::to_string(posture));
        return;
    }
    const int chosenDirection = choice->Direction;
    const int chosenPosture = choice->Posture;
    if (chosenDirection != 0) {
        player->Facing = chosenDirection;
    }
    TMovement* movement = FindMovement(*player, chosenDirection, speedClass, false, chosenPosture);
    if (movement != player->Movement) {
        player->Movement = movement;
        RestartAnimation(movement->Sprite);
        player->MoveDir = static_cast<std::int8_t>(chosenDirection);
        player->SpeedClass = static_cast<std::uint8_t>(speedClass);
        player->Posture = static_cast<std::uint8_t>(chosenPosture);
    }
}
