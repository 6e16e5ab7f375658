// The cost of composing a frame of the demo's kind: the background copied whole, then about 80
// colour-keyed blits of the demo's own pictures (tiles, scenery, pick-ups, characters). Each
// figure is printed with its ratio against a reference measured in the same run: a memcpy of
// the 800 x 600 picture, and SDL's own colour-keyed RGB565 blitter on the same pictures. Every
// keyed-copy path this processor runs is measured under its own name (ComposeFrame/avx2, ...);
// the game takes the last one listed.

#include "platform/Bitmap.h"
#include "platform/KeyedCopy.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct TSprite {
    platform::Surface565 Picture;
    std::uint16_t Key = 0;
};

// One blit: the sprite's first frame (a sheet is cut to its first kFrameWidth columns).
struct TPlacement {
    const TSprite* Sprite = nullptr;
    int X = 0;
    int Y = 0;
    int Width = 0;
};

constexpr int kFrameWidth = 80;

// The demo pictures a level of the first world shows, keyed with their top-left pixel as the
// game keys most of them; placed across the screen as a level lays them out.
class TDemoFrame {
  public:
    TDemoFrame() {
        const char* names[] = {"brique.bmp",       "colonne.bmp",       "arbre.bmp",
                               "buisson.bmp",      "piece.bmp",         "diamant.bmp",
                               "coeur.bmp",        "champignon.bmp",    "cristal.bmp",
                               "caisse_balle.bmp", "bebe_marche_d.bmp", "blindo_d.bmp",
                               "drapeau.bmp"};
        for (const char* name : names) {
            std::optional<platform::Surface565> picture =
                platform::LoadBmp565(std::string(WOBBLE_BIN_DIR) + "/data/bmp/" + name);
            if (!picture) {
                continue;
            }
            const std::uint16_t key = picture->At(0, 0);
            sprites_.push_back(std::make_unique<TSprite>(TSprite{std::move(*picture), key}));
        }
        if (sprites_.empty()) {
            std::fprintf(stderr, "the demo pictures are missing: build the content first\n");
            std::exit(1);
        }
        background_ = platform::Surface565(kWidth, kHeight);
        for (size_t i = 0; i < background_.pixels.size(); ++i) {
            background_.pixels[i] = static_cast<std::uint16_t>(i * 2654435761U >> 16);
        }
        screen_ = platform::Surface565(kWidth, kHeight);
        for (int n = 0; n < 80; ++n) {
            const TSprite& sprite = *sprites_[static_cast<size_t>(n) % sprites_.size()];
            const int w = std::min(sprite.Picture.width, kFrameWidth);
            const int h = sprite.Picture.height;
            placements_.push_back({&sprite, (n * 97) % (kWidth - w), (n * 53) % (kHeight - h), w});
        }
    }

    void CopyBackground() {
        std::memcpy(screen_.pixels.data(), background_.pixels.data(),
                    screen_.pixels.size() * sizeof(std::uint16_t));
    }

    // The blits through one path, as CopyRect makes them (every placement is inside the screen).
    void BlitAll(const platform::KeyedCopyPath& path) {
        for (const TPlacement& p : placements_) {
            const platform::Surface565& picture = p.Sprite->Picture;
            path.copy(picture.pixels.data(), picture.width,
                      &screen_.pixels[static_cast<size_t>(p.Y) * kWidth + p.X], kWidth, p.Width,
                      picture.height, p.Sprite->Key);
        }
    }

    const std::vector<std::unique_ptr<TSprite>>& Sprites() const { return sprites_; }
    const std::vector<TPlacement>& Placements() const { return placements_; }
    platform::Surface565& Screen() { return screen_; }

  private:
    std::vector<std::unique_ptr<TSprite>> sprites_;
    std::vector<TPlacement> placements_;
    platform::Surface565 background_;
    platform::Surface565 screen_;
};

TDemoFrame& Frame() {
    static TDemoFrame frame;
    return frame;
}

// CPU time of this thread, in nanoseconds: the ratios stay true on a busy machine.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Nanoseconds of CPU per call of work, over enough calls to take about 50 ms.
template <class Work> double NanosecondsPer(Work work) {
    int calls = 0;
    const double start = ThreadNanoseconds();
    double now = start;
    while (now - start < 50e6) {
        work();
        ++calls;
        now = ThreadNanoseconds();
    }
    return (now - start) / calls;
}

// Times the benchmark's own loop and gives its ratio against the reference as a counter.
template <class Work>
void MeasureAgainst(benchmark::State& state, Work work, double reference, const char* name) {
    const double start = ThreadNanoseconds();
    for (auto _ : state) {
        work();
        benchmark::ClobberMemory();
    }
    const double each = (ThreadNanoseconds() - start) / static_cast<double>(state.iterations());
    state.counters[name] = each / reference;
}

double MemcpyReference() {
    TDemoFrame& frame = Frame();
    return NanosecondsPer([&] {
        frame.CopyBackground();
        benchmark::ClobberMemory();
    });
}

// The same 80 blits through SDL's colour-keyed blitter, RGB565 to RGB565.
double SdlReference() {
    TDemoFrame& frame = Frame();
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::vector<SDL_Surface*> sprites;
    for (const auto& sprite : frame.Sprites()) {
        platform::Surface565& picture = sprite->Picture;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height,
                                               16, picture.width * 2, SDL_PIXELFORMAT_RGB565);
        SDL_SetColorKey(s, SDL_TRUE, sprite->Key);
        sprites.push_back(s);
    }
    std::vector<std::pair<SDL_Surface*, SDL_Rect>> blits;
    for (const TPlacement& p : frame.Placements()) {
        for (size_t i = 0; i < frame.Sprites().size(); ++i) {
            if (frame.Sprites()[i].get() == p.Sprite) {
                blits.push_back({sprites[i], SDL_Rect{p.X, p.Y, p.Width, sprites[i]->h}});
            }
        }
    }
    const double ns = NanosecondsPer([&] {
        for (auto& [source, target] : blits) {
            SDL_Rect firstFrame{0, 0, target.w, target.h};
            SDL_Rect place = target;
            SDL_BlitSurface(source, &firstFrame, screen, &place);
        }
        benchmark::ClobberMemory();
    });
    for (SDL_Surface* s : sprites) {
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(screen);
    return ns;
}

void ComposeFrameVsMemcpy(benchmark::State& state, const platform::KeyedCopyPath& path) {
    TDemoFrame& frame = Frame();
    MeasureAgainst(
        state,
        [&] {
            frame.CopyBackground();
            frame.BlitAll(path);
        },
        MemcpyReference(), "x_memcpy");
}

void KeyedBlitsVsSdl(benchmark::State& state, const platform::KeyedCopyPath& path) {
    TDemoFrame& frame = Frame();
    MeasureAgainst(
        state, [&] { frame.BlitAll(path); }, SdlReference(), "x_sdl");
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<platform::KeyedCopyPath> paths = platform::KeyedCopyPaths();
    std::printf("keyed copy paths: ");
    for (const platform::KeyedCopyPath& path : paths) {
        std::printf("%s%s", path.name, &path == &paths.back() ? " (the game's)\n" : ", ");
    }
    for (const platform::KeyedCopyPath& path : paths) {
        const std::string name(path.name);
        benchmark::RegisterBenchmark(("ComposeFrame/" + name).c_str(), ComposeFrameVsMemcpy, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("KeyedBlits/" + name).c_str(), KeyedBlitsVsSdl, path)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
