/*
 * Tests the surface layer against a headless back buffer. LoadSurface shares surfaces by exact
 * path string with a reference count, and ReleaseSurface drops them. BlitSurface copies rectangles
 * with edge clipping and an optional colour key. The tests also cover the one-time report of a
 * missing picture, reload after simulated surface loss, and UnloadDirectDraw emptying the
 * registry.
 */
#include "game/presentation/GestionDX.h"
#include "platform/Display.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Rgb kRed{255, 0, 0};
constexpr platform::Rgb kBlue{0, 0, 255};
constexpr platform::Rgb kKey{255, 0, 255};

// A 10 x 10 picture whose column c holds the value c + 1 in its blue channel (and red at the
// top-left pixel), so the source column of any copied pixel can be read back.
platform::Surface565 Columns() {
    platform::Surface565 s(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The low five bits hold column + 1 and the row starts at bit 5. For example, x 3 and
            // y 2 give 4 + 64 = 68, so & 31 recovers the column and no pixel is zero.
            s.At(x, y) = static_cast<std::uint16_t>(x + 1 + (y << 5));
        }
    }
    return s;
}

void ClearBackBuffer() {
    auto& px = platform::BackBuffer().pixels;
    std::fill(px.begin(), px.end(), 0);
}

// Counts non-zero pixels; after ClearBackBuffer, this is the number of pixels a blit wrote.
int PixelsDrawn() {
    int count = 0;
    for (std::uint16_t p : platform::BackBuffer().pixels) {
        count += p != 0 ? 1 : 0;
    }
    return count;
}

TEST(GestionDX, RegistrySharesByExactPath) {
    HeadlessGame game;
    const std::string path = game.WriteBmp("data/bmp/a.bmp", 4, 4, kRed);
    const size_t before = SurfaceRegistry().size();
    TWobSurface* a = LoadSurface(path).release();
    TWobSurface* b = LoadSurface(path).release();
    ASSERT_EQ(a, b);
    EXPECT_EQ(a->RefCount, 2);
    // The same file spelled with a double slash is a different key, so a new surface is made and
    // put at the front of the registry.
    TWobSurface* other = LoadSurface(game.AppDir() + "data//bmp/a.bmp").release();
    EXPECT_NE(other, a);
    EXPECT_EQ(SurfaceRegistry().front(), other);
    ReleaseSurface(a);
    EXPECT_EQ(a->RefCount, 1);
    // The second release removes the surface, leaving only the double-slash one beyond what was
    // there before.
    ReleaseSurface(a);
    EXPECT_EQ(SurfaceRegistry().size(), before + 1);
}

TEST(GestionDX, MissingPictureLoggedOncePerFirstLoad) {
    HeadlessGame game;
    const std::string path = game.AppDir() + "data/bmp/none.bmp";
    TWobSurface* s = LoadSurface(path).release();
    LoadSurface(path).release();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Picture.has_value());
    const std::string log = game.LogText();
    const std::string line = "PANIC MODE: Could not load file " + path;
    EXPECT_NE(log.find(line), std::string::npos);
    // The first and last match coincide, so the second load of the missing path logs nothing more.
    EXPECT_EQ(log.find(line), log.rfind(line));
    ASSERT_EQ(game.boxes.size(), 1u);
    EXPECT_EQ(game.boxes[0].text.rfind("DDLoadBitmap: \r", 0), 0u);
    // A surface without a picture is only expected to take a blit without failing.
    BlitSurface(s, 0, 0, 0, 0, 10, 10, false);
}

struct ClipCase {
    int x, y;
    int expectedX, expectedY; // where the picture's first drawn pixel lands
    int firstColumn;          // source column of that pixel
    int drawn;                // pixels drawn
};

TEST(GestionDX, BlitClipsAtEachEdge) {
    HeadlessGame game;
    TWobSurface* s = LoadSurface(game.WriteBmp("data/bmp/c.bmp", Columns())).release();
    const ClipCase cases[] = {
        {10, 10, 10, 10, 0, 100}, {-4, 0, 0, 0, 4, 60},    {0, -3, 0, 0, 0, 70},
        {795, 0, 795, 0, 0, 50},  {0, 596, 0, 596, 0, 40}, {796, 597, 796, 597, 0, 12},
        {800, 0, -1, -1, 0, 0},   {0, 600, -1, -1, 0, 0},  {-11, 0, -1, -1, 0, 0},
        {0, -11, -1, -1, 0, 0},
    };
    for (const ClipCase& c : cases) {
        ClearBackBuffer();
        BlitSurface(s, c.x, c.y, 0, 0, 10, 10, false);
        EXPECT_EQ(PixelsDrawn(), c.drawn) << c.x << "," << c.y;
        if (c.drawn > 0) {
            EXPECT_EQ(platform::BackBuffer().At(c.expectedX, c.expectedY) & 31, c.firstColumn + 1)
                << c.x << "," << c.y;
        }
    }
}

TEST(GestionDX, ColourKeyFromFilePixel) {
    HeadlessGame game;
    platform::Surface565 pic(2, 1);
    pic.At(0, 0) = Px(kKey);
    pic.At(1, 0) = Px(kBlue);
    TWobSurface* s = LoadSurface(game.WriteBmp("data/bmp/k.bmp", pic)).release();
    SetColorKeyFromPixel(s, 0, 0);
    ASSERT_TRUE(s->ColorKey.has_value());
    EXPECT_EQ(*s->ColorKey, Px(kKey));
    ClearBackBuffer();
    // With the key on, the magenta pixel taken from (0, 0) is skipped; without it, the pixel is
    // copied.
    BlitSurface(s, 0, 0, 0, 0, 2, 1, true);
    EXPECT_EQ(platform::BackBuffer().At(0, 0), 0);
    EXPECT_EQ(platform::BackBuffer().At(1, 0), Px(kBlue));
    BlitSurface(s, 0, 0, 0, 0, 2, 1, false);
    EXPECT_EQ(platform::BackBuffer().At(0, 0), Px(kKey));
}

TEST(GestionDX, RestoreReloadsPicturesAndKeepsKeys) {
    HeadlessGame game;
    const std::string path = game.WriteBmp("data/bmp/r.bmp", 2, 2, kRed);
    TWobSurface* s = LoadSurface(path).release();
    SetColorKeyFromPixel(s, 0, 0);
    game.WriteBmp("data/bmp/r.bmp", 2, 2, kBlue);
    platform::SimulateSurfaceLoss();
    ClearBackBuffer();
    // The first blit after the loss draws nothing. The next finds the picture reloaded from the
    // rewritten blue file, while the key keeps the red value it was given before.
    BlitSurface(s, 0, 0, 0, 0, 2, 2, false);
    EXPECT_EQ(PixelsDrawn(), 0) << "the interrupted copy is dropped";
    BlitSurface(s, 0, 0, 0, 0, 2, 2, false);
    EXPECT_EQ(platform::BackBuffer().At(1, 1), Px(kBlue));
    EXPECT_EQ(*s->ColorKey, Px(kRed));
}

TEST(GestionDX, UnloadFreesEverything) {
    HeadlessGame game;
    LoadSurface(game.WriteBmp("data/bmp/u.bmp", 2, 2, kRed)).release();
    UnloadDirectDraw();
    EXPECT_TRUE(SurfaceRegistry().empty());
    // After unloading, loading again gives null instead of a new surface.
    EXPECT_EQ(LoadSurface(game.AppDir() + "data/bmp/u.bmp").get(), nullptr);
    EXPECT_NE(game.LogText().find("DirectDraw Unloaded"), std::string::npos);
}

} // namespace
