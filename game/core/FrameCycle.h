#pragma once

#include <functional>

class TWobElement;
class TWobObject;

struct TFrameSource {
    int X = 0;
    int Y = 0;
};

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

// One frame of play.
void GameFrame();

// Places the camera on the local player, clamped to the level.
void UpdateCamera();

// Top-left corner of frame number frame in an animated element's picture.
TFrameSource ElementFrameSource(const TWobElement& element, int frame);

// Draws one placed object (and its column of tiles) when it is active.
void DrawPlacedObject(TWobObject& object);

// The background's source offset for the current scroll, kept inside the picture.
TFrameSource BackgroundOffset();
