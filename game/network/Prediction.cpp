/*
 * Predicts where the other player is shown between its updates. A received position is kept until
 * the next PredictOtherPlayer. That call runs a copy of the player forward by half the round trip
 * plus the time the state waited here, then either snaps to it or eases toward it over several
 * frames. The round trip is measured by stamping each send token when it leaves and timing it when
 * it is acknowledged. ResetPrediction clears all of this.
 */
#include "game/network/Prediction.h"

#include "game/base/GameClock.h"
#include "game/menus/MenuNetwork.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/GlobalVar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The physics step of the forward run, and the longest delay it covers.
constexpr float kStepSeconds = 1.0F / 60.0F;
// Larger leads are clamped to this, so a long stall cannot run the copy far ahead.
constexpr std::int64_t kMaxLeadMs = 500;
// The share of the outstanding correction made up per second.
constexpr float kEasePerSecond = 25.0F;

// Pending is set when a position arrives and cleared once PredictOtherPlayer takes it. The speed
// may arrive separately.
struct TReceived {
    bool Pending = false;
    float X = 0;
    float Y = 0;
    float SpeedX = 0;
    float SpeedY = 0;
    TDateTime At = 0;
};

TReceived received;
float easeX = 0;
float easeY = 0;
std::array<TDateTime, 2> tokenSent{};
// -1 means no round trip has been measured yet. RunForward then counts it as 0.
std::int64_t roundTrip = -1;

TPlayer* OtherPlayer() {
    const TPlayfield& field = *Playfield;
    for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr && field.LocalPlayer != nullptr && player != field.LocalPlayer) {
            return player;
        }
    }
    return nullptr;
}

// The received state run forward to this frame: the one-way delay and the time it waited here,
// less this frame's own step, which the other player takes with every frame.
void RunForward(TPlayer& ghost) {
    const std::int64_t waited = MillisecondsBetween(received.At, Now());
    const auto step = static_cast<std::int64_t>(Playfield->FrameSeconds * 1000.0F);
    // Example: round trip 100 ms, waited 20 ms, frame 1/60 s (truncated to 16 ms). Lead = 50 + 20
    // − 16 = 54 ms. That runs as three 1/60 s steps and a last step of about 4 ms.
    const std::int64_t lead = std::clamp<std::int64_t>(
        std::max<std::int64_t>(0, roundTrip) / 2 + waited - step, 0, kMaxLeadMs);
    // MovePlayer reads FrameSeconds, so the frame's own value is restored after the sub-steps.
    const float saved = Playfield->FrameSeconds;
    float left = static_cast<float>(lead) / 1000.0F;
    while (left > 0) {
        Playfield->FrameSeconds = std::min(kStepSeconds, left);
        MovePlayer(*Playfield, ghost);
        left -= Playfield->FrameSeconds;
    }
    Playfield->FrameSeconds = saved;
}

void TakeReceivedState(TPlayer& player) {
    received.Pending = false;
    // The forward run works on a copy so that the shown player is only changed by the snap or the
    // ease below.
    TPlayer ghost = player;
    ghost.X = received.X;
    ghost.Y = received.Y;
    ghost.SpeedX = received.SpeedX;
    ghost.SpeedY = received.SpeedY;
    if (!ghost.Teleporting) {
        RunForward(ghost);
    }
    const float dx = ghost.X - player.X;
    const float dy = ghost.Y - player.Y;
    // A gap of kSnapDistance or more, or a teleport, moves the player at once. A smaller gap is
    // left for PredictOtherPlayer to ease out.
    if (std::hypot(dx, dy) >= kSnapDistance || player.Teleporting) {
        player.X = ghost.X;
        player.Y = ghost.Y;
        easeX = 0;
        easeY = 0;
    } else {
        easeX = dx;
        easeY = dy;
    }
    player.SpeedX = ghost.SpeedX;
    player.SpeedY = ghost.SpeedY;
    player.Rising = ghost.Rising;
    player.Falling = ghost.Falling;
}

} // namespace

void ReceivePeerPosition(TPlayer& player, float x, float y) {
    received.Pending = true;
    received.At = Now();
    received.X = x;
    received.Y = y;
    // The position is applied on the next prediction, together with the player's current speed,
    // which ReceivePeerSpeed keeps up to date.
    received.SpeedX = player.SpeedX;
    received.SpeedY = player.SpeedY;
}

void ReceivePeerSpeed(TPlayer& player, float speedX, float speedY) {
    player.SpeedX = speedX;
    player.SpeedY = speedY;
    received.SpeedX = speedX;
    received.SpeedY = speedY;
}

void PredictOtherPlayer() {
    TPlayer* player = OtherPlayer();
    // While the partner is silent, the other player is neither predicted nor eased.
    if (player == nullptr || MenuNetwork.Stalled) {
        return;
    }
    if (received.Pending) {
        TakeReceivedState(*player);
    }
    const float x = player->X;
    const float y = player->Y;
    MovePlayer(*Playfield, *player);
    // A player with no movement is moved by its speed alone, from where it stood before
    // MovePlayer.
    if (player->Movement == nullptr) {
        player->X = x + player->SpeedX * Playfield->FrameSeconds;
        player->Y = y + player->SpeedY * Playfield->FrameSeconds;
    }
    // At 1/60 s a frame, 25/60 ≈ 0.42 of the remaining gap is made up each frame: a 12-pixel gap
    // closes by 5, then by about 2.9. Frames of 0.04 s or longer close the gap at once.
    const float share = std::min(1.0F, Playfield->FrameSeconds * kEasePerSecond);
    const float stepX = easeX * share;
    const float stepY = easeY * share;
    // The eased part moves through the bounds like any move, never into them.
    const TCollisionBox from = CollisionBox(PlayerSprite(*player), player->X, player->Y);
    const TCollisionBox to =
        CollisionBox(PlayerSprite(*player), player->X + stepX, player->Y + stepY);
    // A step that would enter the bounds from outside is skipped. The ease is still reduced, so
    // that part of the correction is dropped.
    if (!OverlapsBounds(to) || OverlapsBounds(from)) {
        player->X += stepX;
        player->Y += stepY;
    }
    easeX -= stepX;
    easeY -= stepY;
}

void NoteTokenSent(int token) {
    // Token 1 uses the first slot, and any other token uses the second.
    tokenSent[token == 1 ? 0 : 1] = Now();
}

void NoteTokenAcknowledged(int token) {
    const TDateTime sent = tokenSent[token == 1 ? 0 : 1];
    // A slot still 0 has had no token sent since the last reset. The max keeps a clock that went
    // back from giving a negative round trip.
    if (sent != 0) {
        roundTrip = std::max<std::int64_t>(0, MillisecondsBetween(sent, Now()));
    }
}

std::int64_t RoundTripMs() {
    return roundTrip;
}

void ResetPrediction() {
    received = {};
    easeX = 0;
    easeY = 0;
    tokenSent = {};
    roundTrip = -1;
}
