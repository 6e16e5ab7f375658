#pragma once

#include "game/base/RegistryRef.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>

class TWobSurface;

// The surface registry: most recently loaded first. Each surface knows its own node.
using TSurfaceRegistry = std::list<TWobSurface*>;

// One loaded picture, shared through the registry by the exact path it was loaded from.
class TWobSurface {
  public:
    explicit TWobSurface(std::string fileName) : FileName(std::move(fileName)) {}

    std::optional<platform::Surface565> Picture; // empty when the file could not be read
    std::string FileName;                        // registry key; re-read on restore
    TSurfaceRegistry::iterator RegistryNode;
    std::int32_t RefCount = 1;
    std::optional<std::uint16_t> ColorKey; // stored pixel value skipped by transparent blits

    int Width() const { return Picture ? Picture->width : 0; }
    int Height() const { return Picture ? Picture->height : 0; }
};

// Opens the 800 x 600 display (full screen, or headless for tests and tools). Returns 0, or -1
// after the error box when the display cannot be made.
int InitDirectDraw(int width, int height, int bitsPerPixel);
int InitDirectDrawHeadless(int width, int height);
bool DirectDrawInitialized();

// Gives one reference back; the last one frees the surface. Nothing happens once the display is
// released.
void ReleaseSurface(TWobSurface* surface);
using TSurfaceRef = TRegistryRef<TWobSurface, ReleaseSurface>;

// The registry's surface for that exact path, one reference more, or a new surface read from
// the file (an empty picture, after the error box, when it cannot be read).
TSurfaceRef LoadSurface(const std::string& fileName);
void SetColorKeyFromPixel(TWobSurface* surface, int x, int y);
void SetSurfaceColorKey(TWobSurface* surface, platform::Rgb colour);
void BlitSurface(TWobSurface* surface, int x, int y, int srcX, int srcY, int width, int height,
                 bool transparent);
// Fills a rectangle of the back buffer with a colour, clipped to the screen.
void FillScreenRect(int x, int y, int width, int height, platform::Rgb colour);
void FlipScreen();
// The same, skipped when the picture has not changed since this call last showed it (screens
// that rest while nothing moves).
void FlipScreenIfChanged();
int RestoreAllSurfaces();
void UnloadDirectDraw();
void ReleaseDirectDraw();

// The error box of the display: caption "WobbleWick", text step name, ": ", a line break and
// the description.
void ShowDirectDrawError(const std::string& description, const std::string& stepName);

// The registry, newest first (for tests and tools).
const TSurfaceRegistry& SurfaceRegistry();
