/*
 * Keeps one process-wide display: a back buffer in every mode and, in FullScreen mode, an SDL
 * window, renderer and streaming RGB565 texture. Callers draw into BackBuffer, then
 * PresentBackBuffer or PresentBackBufferIfChanged uploads it and scales it letterboxed into the
 * window through FitPicture; WindowToPicture maps pointer positions back the same way. OpenDisplay
 * first closes any earlier display, and CloseDisplay frees texture, renderer, window and video
 * subsystem in that order. A copy of the last picture shown lets PresentBackBufferIfChanged skip
 * identical frames, and every path that needs a repaint empties that copy.
 */
#include "platform/Display.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define WOBBLE_LEAK_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WOBBLE_LEAK_SANITIZER 1
#endif
#endif
#ifdef WOBBLE_LEAK_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

// One overload per handle type lets each unique_ptr below call the matching SDL destroy function.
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

    // Once started, further calls do not initialise again, so the single SDL_QuitSubSystem in Stop
    // balances it.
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
    // True in Headless mode too, where window stays null; DisplayHasWindow tells the two apart.
    bool open = false;
    VideoSubsystem video;
    SdlHandle<SDL_Window> window;
    SdlHandle<SDL_Renderer> renderer;
    SdlHandle<SDL_Texture> texture;
    Surface565 backBuffer;
    // Set by SimulateSurfaceLoss, cleared by TakeSurfaceLoss or CloseDisplay.
    bool lossPending = false;
    bool fullScreen = false;
    // The picture PresentBackBufferIfChanged last showed; empty when another call showed one
    // since, or when the window must be painted again.
    std::vector<std::uint16_t> shown;
};

DisplayState state;
std::function<void()> displayLost;

// Xlib calls this when its connection breaks; returning would let it end the program through
// exit(), whose destructors would call into the dead connection.
int OnDisplayConnectionLost(void* /*display*/) {
    std::fputs("the connection to the display was lost\n", stderr);
    if (displayLost) {
        displayLost();
    }
    // _Exit skips the static destructors, so the SDL handles in state are never freed through the
    // dead connection.
    std::_Exit(1);
}

// SDL loads the X library itself; when it did, its fatal error handler becomes ours.
void WatchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    // RTLD_NOLOAD gives a handle only when libX11 is already loaded, so this never loads it; the
    // dlclose below just drops the reference taken here.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) {
        return;
    }
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    // The handler takes void* because no Xlib header is included here.
    auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set != nullptr) {
        set(OnDisplayConnectionLost);
    }
    dlclose(x11);
}

// Children go before their parents: the texture belongs to the renderer, the renderer to the
// window. The open flag and back buffer are left as they are.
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
    // Made before the mode is checked, so a headless display gets one too, with every pixel 0.
    state.backBuffer = Surface565(width, height);
    // A headless display touches no SDL at all.
    if (mode == DisplayMode::FullScreen) {
        if (!state.video.Start()) {
            error = SDL_GetError();
            return false;
        }
        state.window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, width, height,
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
        if (state.window != nullptr) {
            state.renderer.reset(
                SDL_CreateRenderer(state.window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
            if (state.renderer == nullptr) {
                // Without a vsync-capable renderer the software one is tried, so the window still
                // works, just without waiting for the retrace.
                state.renderer.reset(
                    SDL_CreateRenderer(state.window.get(), -1, SDL_RENDERER_SOFTWARE));
            }
        }
        if (state.renderer != nullptr) {
            state.texture.reset(SDL_CreateTexture(state.renderer.get(), SDL_PIXELFORMAT_RGB565,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height));
        }
        // A failure anywhere in the chain leaves the texture null, so this one check covers
        // window, renderer and texture; error holds the last SDL failure.
        if (state.texture == nullptr) {
            error = SDL_GetError();
            DestroyWindow();
            return false;
        }
        WatchDisplayConnection();
        // Resizes the still-hidden window to cover its screen.
        SetFullScreen(true);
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
#ifdef WOBBLE_LEAK_SANITIZER
    // The graphics driver behind a window's renderer loses a few bytes of its own when the
    // renderer goes and is unloaded with the video subsystem, where no suppression can name
    // it. The program's own leaks are already unreachable here: the leak check runs now, once,
    // instead of at exit.
    if (state.window != nullptr) {
        __lsan_do_leak_check();
    }
#endif
    DestroyWindow();
    state.open = false;
    state.lossPending = false;
    // The next PresentBackBufferIfChanged after reopening always shows its picture.
    state.shown.clear();
}

Surface565& BackBuffer() {
    return state.backBuffer;
}

namespace {

void Present() {
    // The pitch is bytes per row: a 640-pixel row is 1280 bytes.
    SDL_UpdateTexture(state.texture.get(), nullptr, state.backBuffer.pixels.data(),
                      state.backBuffer.width * static_cast<int>(sizeof(std::uint16_t)));
    // Clearing to opaque black makes the letterbox bars black.
    SDL_SetRenderDrawColor(state.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(state.renderer.get());
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(state.renderer.get(), &width, &height);
    const PictureRect fit =
        FitPicture(state.backBuffer.width, state.backBuffer.height, width, height);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(state.renderer.get(), state.texture.get(), nullptr, &target);
    SDL_RenderPresent(state.renderer.get());
}

} // namespace

void PresentBackBuffer() {
    // The screen now holds a picture PresentBackBufferIfChanged did not record, so its next call
    // must show again even if the buffer matches its copy.
    state.shown.clear();
    if (state.texture != nullptr) {
        Present();
    }
}

bool PresentBackBufferIfChanged() {
    const std::vector<std::uint16_t>& picture = state.backBuffer.pixels;
    // Without a texture (headless) nothing is shown. The test compares every pixel; a back buffer
    // with no pixels equals the empty copy and is never shown by this call.
    if (state.texture == nullptr || state.shown == picture) {
        return false;
    }
    // The copy is taken before presenting, so the next call compares against exactly what was
    // uploaded.
    state.shown = picture;
    Present();
    return true;
}

void RequestRepaint() {
    state.shown.clear();
}

int DisplayRefreshRate() {
    if (state.window == nullptr) {
        return 0;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(state.window.get());
    // SDL reports a refresh rate of 0 when it does not know it, which passes through as 0.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

void SetDisplayLostHandler(std::function<void()> handler) {
    displayLost = std::move(handler);
}

void ShowDisplayWindow(bool visible) {
    if (state.window == nullptr) {
        return;
    }
    if (visible) {
        SDL_ShowWindow(state.window.get());
        // Raising also asks for the input focus.
        SDL_RaiseWindow(state.window.get());
    } else {
        SDL_HideWindow(state.window.get());
    }
}

// Full screen is a borderless window over the whole desktop rather than a video mode: it
// behaves the same with or without a window manager, and the window's real size is always
// the one SDL reports.
void SetFullScreen(bool on) {
    // Recorded before the window check, so IsFullScreen reports the request on a headless display.
    state.fullScreen = on;
    state.shown.clear();
    if (state.window == nullptr) {
        return;
    }
    SDL_Rect bounds{0, 0, state.backBuffer.width, state.backBuffer.height};
    const int display = SDL_GetWindowDisplayIndex(state.window.get());
    // A negative display index falls back to display 0; if its bounds cannot be read, the else
    // branch runs and the flag is reset to false.
    if (on && SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
        SDL_SetWindowBordered(state.window.get(), SDL_FALSE);
        SDL_SetWindowPosition(state.window.get(), bounds.x, bounds.y);
        SDL_SetWindowSize(state.window.get(), bounds.w, bounds.h);
    } else {
        state.fullScreen = false;
        SDL_SetWindowBordered(state.window.get(), SDL_TRUE);
        // The window goes back to the back buffer's size at one window pixel per picture pixel;
        // the size is set before centring so the new size is the one centred.
        SDL_SetWindowSize(state.window.get(), state.backBuffer.width, state.backBuffer.height);
        SDL_SetWindowPosition(state.window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

bool IsFullScreen() {
    return state.fullScreen;
}

PictureRect FitPicture(int pictureWidth, int pictureHeight, int width, int height) {
    // Degenerate sizes give the picture unscaled at the origin.
    if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) {
        return {0, 0, pictureWidth, pictureHeight};
    }
    PictureRect r;
    // Compares the aspect ratios by cross-multiplying in 64 bits. For a 640x480 picture in
    // 1920x1080: 1920*480=921600 > 1080*640=691200, so the height fills: 1080 high,
    // 1080*640/480=1440 wide, at x=(1920-1440)/2=240, y=0.
    if (static_cast<long long>(width) * pictureHeight <=
        static_cast<long long>(height) * pictureWidth) {
        r.width = width;
        r.height = static_cast<int>(static_cast<long long>(width) * pictureHeight / pictureWidth);
    } else {
        r.height = height;
        r.width = static_cast<int>(static_cast<long long>(height) * pictureWidth / pictureHeight);
    }
    r.x = (width - r.width) / 2;
    r.y = (height - r.height) / 2;
    return r;
}

void WindowToPicture(int windowX, int windowY, int& x, int& y) {
    x = windowX;
    y = windowY;
    if (state.window == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state.window.get(), &width, &height);
    const PictureRect fit =
        FitPicture(state.backBuffer.width, state.backBuffer.height, width, height);
    // A fitted side of 0 (a very thin window rounds down) would divide by zero below, so the
    // window coordinates are kept.
    if (fit.width <= 0 || fit.height <= 0) {
        return;
    }
    // floor instead of truncation keeps points left of or above the picture negative: with
    // fit.x=240 and 1440 wide, windowX=100 gives -140*640/1440=-62.2, so -63; windowX=960 gives
    // 320.
    x = static_cast<int>(
        std::floor(static_cast<double>(windowX - fit.x) * state.backBuffer.width / fit.width));
    y = static_cast<int>(
        std::floor(static_cast<double>(windowY - fit.y) * state.backBuffer.height / fit.height));
}

void SimulateSurfaceLoss() {
    state.lossPending = true;
}

bool TakeSurfaceLoss() {
    // Each simulated loss is reported to exactly one caller.
    const bool lost = state.lossPending;
    state.lossPending = false;
    return lost;
}

} // namespace platform
