#pragma once

#include <functional>

class TPlayfield;

// The screens a frame opens: game over once the last life is lost; in a network game the pause
// screen when the other player paused and the abort question when it left. Start-up installs
// them; an empty one is not opened.
struct TFrameScreens {
    std::function<void()> ShowGameOver;
    std::function<void()> ShowPause;
    std::function<void()> ShowAborted;
};
void SetFrameScreens(TFrameScreens screens);

// The state exchange with the other machine that ends every frame of a network game, before the
// pause and abort screens are looked at; the network layer installs it.
void SetFrameNetworkStep(std::function<void()> step);

// The idle handler during play: one frame, then the player control; while the window is
// inactive nothing, and it reports done so that the loop waits for events.
void OnGameIdle(bool& done);

// The longest step of the rules, in milliseconds: a longer frame runs as several steps.
constexpr double kLongestStepMs = 50;

// One step of the rules, seconds long, without drawing: the players, the camera, the enemies,
// the projectiles, the flying icons, the element effects and the loss of a life.
void StepGame(TPlayfield& field, float seconds);

// The rules' share of a frame: the time since the last frame in steps of at most
// kLongestStepMs, nothing drawn.
void StepSinceLastFrame(TPlayfield& field);

// One frame of play: StepSinceLastFrame, then the level and the display drawn once.
void GameFrame();

// Places the camera on the local player, clamped to the level.
void UpdateCamera(TPlayfield& field);
