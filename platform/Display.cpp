#include "platform/Display.h"

#include <SDL.h>

namespace platform {

namespace {

struct DisplayState {
    bool open = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Surface565 backBuffer;
    bool lossPending = false;
};

DisplayState state;

void DestroyWindow() {
    if (state.texture != nullptr) {
        SDL_DestroyTexture(state.texture);
    }
    if (state.renderer != nullptr) {
        SDL_DestroyRenderer(state.renderer);
    }
    if (state.window != nullptr) {
        SDL_DestroyWindow(state.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    state.texture = nullptr;
    state.renderer = nullptr;
    state.window = nullptr;
}

} // namespace

bool OpenDisplay(int width, int height, DisplayMode mode, const std::string& title,
                 std::string& error) {
    CloseDisplay();
    state.backBuffer = Surface565(width, height);
    if (mode == DisplayMode::FullScreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        state.window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
        if (state.window != nullptr) {
            state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_PRESENTVSYNC);
            if (state.renderer == nullptr) {
                state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (state.renderer != nullptr) {
            SDL_RenderSetLogicalSize(state.renderer, width, height);
            state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_RGB565,
                                              SDL_TEXTUREACCESS_STREAMING, width, height);
        }
        if (state.texture == nullptr) {
            error = SDL_GetError();
            DestroyWindow();
            return false;
        }
    }
    state.open = true;
    return true;
}

bool DisplayIsOpen() {
    return state.open;
}

bool DisplayHasWindow() {
    return state.window != nullptr;
}

void CloseDisplay() {
    DestroyWindow();
    state.open = false;
    state.lossPending = false;
}

Surface565& BackBuffer() {
    return state.backBuffer;
}

void PresentBackBuffer() {
    if (state.texture == nullptr) {
        return;
    }
    SDL_UpdateTexture(state.texture, nullptr, state.backBuffer.pixels.data(),
                      state.backBuffer.width * static_cast<int>(sizeof(std::uint16_t)));
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
    SDL_RenderPresent(state.renderer);
}

void ShowDisplayWindow(bool visible) {
    if (state.window == nullptr) {
        return;
    }
    if (visible) {
        SDL_ShowWindow(state.window);
        SDL_RaiseWindow(state.window);
    } else {
        SDL_HideWindow(state.window);
    }
}

void SimulateSurfaceLoss() {
    state.lossPending = true;
}

bool TakeSurfaceLoss() {
    const bool lost = state.lossPending;
    state.lossPending = false;
    return lost;
}

} // namespace platform
