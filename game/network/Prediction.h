#pragma once

// Where the other player of a network game is drawn. Its machine sends the player's position,
// held movement and speed; between two of them the player runs on through the same physics and
// collisions as the local one, from the last state received brought forward by the one-way
// delay. A received state that differs by less than kSnapDistance is eased in over a few frames;
// a larger difference moves the player at once.

#include <cstdint>

class TPlayer;

inline constexpr float kSnapDistance = 32;

// A state of the other player arrived: its position (the speed follows in the same bundle).
void ReceivePeerPosition(TPlayer& player, float x, float y);
// Its speed, which completes the state.
void ReceivePeerSpeed(TPlayer& player, float speedX, float speedY);

// One frame of the other player; nothing while its machine is silent.
void PredictOtherPlayer();

// The round trip of the state exchange: a send token leaves, its acknowledgement comes back.
void NoteTokenSent(int token);
void NoteTokenAcknowledged(int token);
// The last round trip measured, in milliseconds (-1 before the first).
std::int64_t RoundTripMs();

// A new level: no state pending, no round trip known.
void ResetPrediction();
