#pragma once

// What the simulation tells the other machine during a network game. The network layer installs
// these senders; the simulation calls them only while the playfield's NetworkGame is set, so a solo
// game never sends anything. Each sender only queues its message: the frame's Flush sends the
// queue.

#include <cstdint>
#include <functional>

class TBalle;

// A player's results at the end of a level.
struct TPlayerResults {
    std::int32_t Number = 0;
    std::int32_t Score = 0;
    std::int32_t Life = 0;
    std::int32_t Lives = 0;
    std::int32_t Secrets = 0;
};

struct TNetworkHooks {
    // A new shot and its identifier (NextBallId).
    std::function<void(const TBalle& ball, std::int32_t id)> SendProjectile;
    // An enemy hit by a projectile: its index in Ennemies and its new life.
    std::function<void(int enemyIndex, std::int32_t life)> SendEnemyLife;
    // A placed object that vanished after use: its index in its layer and the layer, 1 to 4.
    std::function<void(int indexInLayer, int layer)> SendObjectUsed;
    // The round trip of the connection in milliseconds, -1 while unknown.
    std::function<std::int64_t()> RoundTripMs;
    // One frame of the other player; without it, the player goes on at its last speed.
    std::function<void()> MoveOtherPlayer;
    // The local player reached the end element: its results, then the level end, sent at once.
    std::function<void(const TPlayerResults& results)> SendLevelEnd;
};

extern TNetworkHooks NetworkHooks;
