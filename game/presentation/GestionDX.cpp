/*
 * Keeps one display state at file scope: the screen size, whether the display was opened, and the
 * registry of loaded surfaces. LoadSurface shares one surface per exact path by reference count,
 * and ReleaseSurface frees it at the last reference. BlitSurface and FillScreenRect draw into the
 * platform back buffer clipped to the screen, and FlipScreen presents it. A reported surface loss
 * makes blits and flips reload every registered picture from its file.
 */
#include "game/presentation/GestionDX.h"

#include "game/base/Debugger.h"
#include "game/presentation/ddutil.h"
#include "platform/Display.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace {

struct DisplayState {
    bool initialized = false;
    int width = 0;
    int height = 0;
    TSurfaceRegistry registry;
};

DisplayState display;

int OpenDisplay(int width, int height, platform::DisplayMode mode) {
    // Set before opening, so it stays true when opening fails; DirectDrawInitialized also asks
    // whether the platform display is open.
    display.initialized = true;
    display.width = width;
    display.height = height;
    display.registry.clear();
    std::string error;
    if (!platform::OpenDisplay(width, height, mode, "WobbleWick", error)) {
        ShowDirectDrawError(error, "SetDisplayMode");
        return -1;
    }
    WriteLog("DirectDraw Initialized");
    return 0;
}

void DestroySurface(TWobSurface* surface) {
    // The stored node removes the entry without searching; the surface must still be registered.
    display.registry.erase(surface->RegistryNode);
    delete surface;
}

} // namespace

// The bit depth is ignored; pictures are held as Surface565.
int InitDirectDraw(int width, int height, int /*bitsPerPixel*/) {
    return OpenDisplay(width, height, platform::DisplayMode::FullScreen);
}

int InitDirectDrawHeadless(int width, int height) {
    return OpenDisplay(width, height, platform::DisplayMode::Headless);
}

bool DirectDrawInitialized() {
    return display.initialized && platform::DisplayIsOpen();
}

TSurfaceRef LoadSurface(const std::string& fileName) {
    if (!DirectDrawInitialized()) {
        return {};
    }
    // Paths are compared exactly, so two spellings of one file load it twice.
    for (TWobSurface* surface : display.registry) {
        if (surface->FileName == fileName) {
            ++surface->RefCount;
            return TSurfaceRef(surface);
        }
    }
    auto* surface = new TWobSurface(fileName);
    // Newest first. The node is taken before loading, so a surface that fails to read stays
    // registered with an empty picture, and later loads of that path share it without reading
    // again.
    display.registry.push_front(surface);
    surface->RegistryNode = display.registry.begin();
    std::string problem;
    surface->Picture = DDLoadBitmap(fileName, &problem);
    if (!surface->Picture) {
        WriteLog("PANIC MODE: Could not load file " + fileName + " : " + problem);
        ShowDirectDrawError("The picture file " + fileName +
                                " is missing or is not a readable BMP file: " + problem + ".",
                            "DDLoadBitmap");
    }
    return TSurfaceRef(surface);
}

void ReleaseSurface(TWobSurface* surface) {
    if (surface == nullptr || !display.initialized) {
        return;
    }
    // After UnloadDirectDraw the surfaces are already freed and initialized is false, so
    // references released later return above without touching them.
    if (surface->RefCount <= 1) {
        DestroySurface(surface);
    } else {
        --surface->RefCount;
    }
}

void SetColorKeyFromPixel(TWobSurface* surface, int x, int y) {
    // The picture holds each file pixel converted as the key would be, so the key comes from it
    // without reading the file again.
    if (surface == nullptr || !DirectDrawInitialized() || !surface->Picture) {
        return;
    }
    const platform::Surface565& picture = *surface->Picture;
    // A pixel outside the picture leaves the key unchanged.
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) {
        surface->ColorKey = picture.At(x, y);
    }
}

void SetSurfaceColorKey(TWobSurface* surface, platform::Rgb colour) {
    if (surface != nullptr) {
        surface->ColorKey = MatchColor(colour);
    }
}

void BlitSurface(TWobSurface* surface, int x, int y, int srcX, int srcY, int width, int height,
                 bool transparent) {
    const int W = display.width;
    const int H = display.height;
    if (!DirectDrawInitialized() || x + width < 0 || y + height < 0 || x >= W || y >= H) {
        return;
    }
    // x = -10, width 50 becomes srcX + 10, width 40, x = 0; the same holds for y.
    if (x < 0) {
        srcX -= x;
        width += x;
        x = 0;
    }
    if (y < 0) {
        srcY -= y;
        height += y;
        y = 0;
    }
    if (x + width > W) {
        width = W - x;
    }
    if (y + height > H) {
        height = H - y;
    }
    // The lost pictures are reloaded and this blit is skipped.
    if (platform::TakeSurfaceLoss()) {
        RestoreAllSurfaces();
        return;
    }
    if (surface == nullptr || !surface->Picture || width <= 0 || height <= 0) {
        return;
    }
    // A source rectangle reaching outside the picture is refused, as the display refuses it.
    const platform::Surface565& picture = *surface->Picture;
    if (srcX < 0 || srcY < 0 || srcX + width > picture.width || srcY + height > picture.height) {
        return;
    }
    // Without a key, a transparent blit copies every pixel.
    const std::uint16_t* key = transparent && surface->ColorKey ? &*surface->ColorKey : nullptr;
    platform::CopyRect(picture, srcX, srcY, width, height, platform::BackBuffer(), x, y, key);
}

void FillScreenRect(int x, int y, int width, int height, platform::Rgb colour) {
    if (!DirectDrawInitialized()) {
        return;
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // A negative width or height puts right or bottom before left or top, so nothing is filled.
    const int right = std::min(x + width, display.width);
    const int bottom = std::min(y + height, display.height);
    const std::uint16_t pixel = MatchColor(colour);
    platform::Surface565& screen = platform::BackBuffer();
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            screen.At(column, row) = pixel;
        }
    }
}

namespace {

// False when the pictures were lost and could not be loaded again: nothing is shown then.
bool ReadyToFlip() {
    return DirectDrawInitialized() && !(platform::TakeSurfaceLoss() && RestoreAllSurfaces() != 0);
}

} // namespace

void FlipScreen() {
    if (ReadyToFlip()) {
        platform::PresentBackBuffer();
    }
}

void FlipScreenIfChanged() {
    if (ReadyToFlip()) {
        platform::PresentBackBufferIfChanged();
    }
}

int RestoreAllSurfaces() {
    // With an empty registry the result is 0.
    if (!DirectDrawInitialized()) {
        return 0;
    }
    int result = 0;
    for (TWobSurface* surface : display.registry) {
        surface->Picture = DDLoadBitmap(surface->FileName);
        result = surface->Picture ? 0 : -1;
    }
    return result;
}

void UnloadDirectDraw() {
    if (!display.initialized) {
        return;
    }
    // Every surface goes, whatever its reference count.
    while (!display.registry.empty()) {
        DestroySurface(display.registry.front());
    }
    display.initialized = false;
    WriteLog("DirectDraw Unloaded");
}

void ReleaseDirectDraw() {
    platform::CloseDisplay();
}

void ShowDirectDrawError(const std::string& description, const std::string& stepName) {
    // The step name comes first, then the description on its own line.
    platform::ShowMessageBox("WobbleWick", stepName + ": \r" + description,
                             platform::MessageIcon::Error);
}

const TSurfaceRegistry& SurfaceRegistry() {
    return display.registry;
}
