#pragma once

// Facts that every floor of the game shares: the picture's size, the eight player actions with
// their default keys, the key codes the program compares, and the named values of a player's
// posture, speed class and teleport phase.

#include "platform/Pad.h"

#include <array>
#include <cstdint>

// The game's picture, in pixels.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The player's actions, in the order Engine.ini stores their keys (Key0 to Key7).
enum TAction : int {
    kaRight = 0,
    kaLeft = 1,
    kaJump = 2,
    kaCrouch = 3,
    kaRun = 4,
    kaSlow = 5,
    kaShoot = 6,
    kaNextWeapon = 7,
};
inline constexpr int kActionCount = 8;

struct TActionInfo {
    const char* Name; // the action's name in the inspect tool's --hold and --press
    int DefaultKey;   // Windows virtual key code
    int DefaultPad;   // controller button (platform::PadButton), 0 for none
};

// Windows virtual key codes the program compares.
namespace vk {
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int M = 77; // mutes the sound
inline constexpr int F11 = 122;
} // namespace vk

inline constexpr std::array<TActionInfo, kActionCount> kActions{{
    {"right", vk::Right, platform::kPadRight},
    {"left", vk::Left, platform::kPadLeft},
    {"jump", vk::Up, platform::kPadSouth},
    {"crouch", vk::Down, platform::kPadDown},
    {"run", vk::Control, platform::kPadEast},
    {"slow", vk::Shift, platform::kPadNone},
    {"shoot", vk::Space, platform::kPadWest},
    {"weapon", vk::Alt, platform::kPadRightShoulder},
}};

// The default key of every action, in action order.
inline constexpr std::array<std::int32_t, kActionCount> DefaultKeys() {
    std::array<std::int32_t, kActionCount> keys{};
    for (int n = 0; n < kActionCount; ++n) {
        keys[static_cast<std::size_t>(n)] = kActions[static_cast<std::size_t>(n)].DefaultKey;
    }
    return keys;
}

// The default controller button of every action, in action order.
inline constexpr std::array<std::int32_t, kActionCount> DefaultPadButtons() {
    std::array<std::int32_t, kActionCount> buttons{};
    for (int n = 0; n < kActionCount; ++n) {
        buttons[static_cast<std::size_t>(n)] = kActions[static_cast<std::size_t>(n)].DefaultPad;
    }
    return buttons;
}

// Postures of a request. A movement fits psJumping when its Jump is above 0, psFalling when it
// is flagged Down, psOnGround when it is neither.
enum TPosture : int {
    psFalling = 1,
    psOnGround = 2,
    psJumping = 3,
};

// Speed classes of a request: the slowest, the middle or the fastest of the matching movements.
enum TSpeedClass : int {
    scSlow = 1,
    scNormal = 2,
    scRun = 3,
};

// The phases of a teleport, in order: the beam opens where the player stands, the player sinks
// into it, the beam closes and the player is moved to the destination, a beam opens there, the
// player comes down into it, and that beam closes.
enum TTeleportPhase : int {
    tpOpening = 1,
    tpSinking = 2,
    tpClosing = 3,
    tpReopening = 4,
    tpArriving = 5,
    tpFading = 6,
};
