#include "platform/Display.h"

#include <SDL.h>

#include <memory>

namespace platform {

namespace {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <class T> using SdlHandle = std::unique_ptr<T, SdlDeleter>;

// SDL's video subsystem, started while this holds it.
class VideoSubsystem {
  public:
    VideoSubsystem() = default;
    ~VideoSubsystem() { Stop(); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool Start() {
        started_ = started_ || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return started_;
    }
    void Stop() {
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            started_ = false;
        }
    }

  private:
    bool started_ = false;
};

// Members are freed in reverse order: the texture, the renderer, the window, then the video
// subsystem.
struct DisplayState {
    bool open = false;
    VideoSubsystem video;
    SdlHandle<SDL_Window> window;
    SdlHandle<SDL_Renderer> renderer;
    SdlHandle<SDL_Texture> texture;
    Surface565 backBuffer;
    bool lossPending = false;
};

DisplayState state;

void DestroyWindow() {
    state.texture.reset();
    state.renderer.reset();
    state.window.reset();
    state.video.Stop();
}

} // namespace

bool OpenDisplay(int width, int height, DisplayMode mode, const std::string& title,
                 std::string& error) {
    CloseDisplay();
    state.backBuffer = Surface565(width, height);
    if (mode == DisplayMode::FullScreen) {
        if (!state.video.Start()) {
            error = SDL_GetError();
            return false;
        }
        state.window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                            SDL_WINDOWPOS_UNDEFINED, width, height,
                                            SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN));
        if (state.window != nullptr) {
            state.renderer.reset(
                SDL_CreateRenderer(state.window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
            if (state.renderer == nullptr) {
                state.renderer.reset(
                    SDL_CreateRenderer(state.window.get(), -1, SDL_RENDERER_SOFTWARE));
            }
        }
        if (state.renderer != nullptr) {
            SDL_RenderSetLogicalSize(state.renderer.get(), width, height);
            state.texture.reset(SDL_CreateTexture(state.renderer.get(), SDL_PIXELFORMAT_RGB565,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height));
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
    SDL_UpdateTexture(state.texture.get(), nullptr, state.backBuffer.pixels.data(),
                      state.backBuffer.width * static_cast<int>(sizeof(std::uint16_t)));
    SDL_SetRenderDrawColor(state.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(state.renderer.get());
    SDL_RenderCopy(state.renderer.get(), state.texture.get(), nullptr, nullptr);
    SDL_RenderPresent(state.renderer.get());
}

void ShowDisplayWindow(bool visible) {
    if (state.window == nullptr) {
        return;
    }
    if (visible) {
        SDL_ShowWindow(state.window.get());
        SDL_RaiseWindow(state.window.get());
    } else {
        SDL_HideWindow(state.window.get());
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
