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

// A jump released while still rising keeps this part of its upward speed: a tap gives a hop,
// a held key the full jump.
constexpr float kReleasedJumpKeeps = 0.5f;

bool Within(TDateTime since, TDateTime now, std::int32_t ms) {
    return MillisecondsBetween(since, now) <= ms;
}

// Whether the player may start a jump now: standing on a bound, or walked off one a moment ago
// without jumping since.
bool MayJump(const TPlayer& player, bool onGround, TDateTime now) {
    return onGround || (player.MayJumpLate && !player.Rising &&
                        Within(player.LastOnGround, now, player.Source->CoyoteMs));
}

// Starts a jump in direction when the player may jump and has a normal-speed jump movement for
// that direction; true when it jumped.
bool StartJump(TPlayer& player, int direction, bool onGround, TDateTime now) {
    if (!HasMovement(player, direction, scNormal, false, psJumping) ||
        !MayJump(player, onGround, now)) {
        return false;
    }
    const TMovement* jump = FindMovement(player, direction, scNormal, false, psJumping);
    player.SpeedY = static_cast<float>(-jump->Jump);
    player.Rising = true;
    player.MayJumpLate = false;
    player.JumpPressPending = false;
    player.JumpMayBeCut = true;
    PlaySample(player.Source->Sounds[csJump]);
    return true;
}

// Follows the jump key: notes a new press, and cuts a rising jump short when the key is let go.
// Returns whether a jump is asked for: a press a moment ago, not yet used, so that holding the
// key on does not jump again on landing; without that grace, the key held.
bool FollowJumpKey(TPlayer& player, bool down, TDateTime now) {
    if (down && !player.JumpKeyWasDown) {
        player.JumpPressedAt = now;
        player.JumpPressPending = true;
    }
    player.JumpKeyWasDown = down;
    if (!player.Rising) {
        player.JumpMayBeCut = false;
    }
    if (!down && player.JumpMayBeCut) {
        if (player.SpeedY < 0) {
            player.SpeedY *= kReleasedJumpKeeps;
        }
        player.JumpMayBeCut = false;
    }
    const std::int32_t grace = player.Source->JumpBufferMs;
    if (grace == 0) {
        return down;
    }
    return player.JumpPressPending && Within(player.JumpPressedAt, now, grace);
}

// On the ground in the posture crouching asks for.
bool Crouched(const TPlayer& player) {
    return player.Posture == psFalling && player.SpeedClass == scSlow && !player.Falling &&
           !player.Rising;
}

// Whether the player's standing box, where it is, is clear of every bound.
bool RoomToStand(const TPlayer& player) {
    const TMovement* standing = FindMovement(player, player.MoveDir, scNormal, false, psOnGround);
    return standing == nullptr ||
           !OverlapsBounds(CollisionBox(standing->Sprite, player.X, player.Y));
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

void ControlPlayer(TPlayfield& field) {
    TPlayer* player = field.LocalPlayer;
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
    // calls crouching; a character without them falls back to its movements on the ground. A
    // crouching player stays down while a ceiling leaves no room to stand.
    const bool crouching =
        posture == psOnGround && (held(kaCrouch) || (Crouched(*player) && !RoomToStand(*player)));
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
    const TDateTime now = Now();
    const bool onGround = StandsOnBounds(CollisionBox(PlayerSprite(*player), player->X, player->Y));
    if (onGround && !player->Rising) {
        player->LastOnGround = now;
        player->MayJumpLate = true;
    }
    if (FollowJumpKey(*player, held(kaJump), now) && !held(kaCrouch) &&
        StartJump(*player, direction, onGround, now)) {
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
