#pragma once

#include <SDL.h>

// A game controller made by SDL itself, plugged in for the life of the object. Its buttons and
// axes are SDL's game-controller ones; the game sees a change at its next look at the events.
class VirtualPad {
  public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Button(SDL_GameControllerButton button, bool down);
    void Axis(SDL_GameControllerAxis axis, int value);
    // Unplugs it before its end.
    void Detach();

  private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
