/*
 * Plugs in an SDL virtual game controller with every controller axis and button, and drives it
 * through SDL's virtual-joystick calls. The instance id is kept because device indices shift as
 * devices come and go, and Detach uses it to find the device again.
 */
#include "VirtualPad.h"

#include <gtest/gtest.h>

VirtualPad::VirtualPad() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // A failed attach is recorded as a test failure without throwing, so the object still gets
    // built.
    EXPECT_GE(index, 0) << SDL_GetError();
    id_ = SDL_JoystickGetDeviceInstanceID(index);
    joystick_ = SDL_JoystickOpen(index);
}

VirtualPad::~VirtualPad() {
    Detach();
}

void VirtualPad::Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::Axis(SDL_GameControllerAxis axis, int value) {
    // The cast keeps only 16 bits, so a value outside -32768..32767 wraps around.
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
}

void VirtualPad::Detach() {
    // A second Detach, or the destructor after an explicit Detach, finds null and does nothing.
    if (joystick_ == nullptr) {
        return;
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}
