// The cost of loading the demo's levels on a headless game that has started: reading the level
// file, its bounds, elements, characters and munitions, and converting every picture they show
// to the display format. Each level is loaded again from files at every iteration; the figure is
// printed with its ratio against the budget of a level load.

#include "game/base/Divers.h"
#include "game/presentation/GestionDX.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Bitmap.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr double kLoadBudgetMs = 10.0;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void LoadLevel(benchmark::State& state, const std::string& level) {
    double cpuMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        if (!StartLevel(level)) {
            state.SkipWithError(("cannot load " + level).c_str());
            break;
        }
        ClearLevel();
        cpuMs += ThreadCpuMs() - start;
    }
    const double loadMs =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["load_ms"] = loadMs;
    state.counters["of_budget"] = loadMs / kLoadBudgetMs;
}

// The largest picture of the demo converted from its file bytes, the conversion alone.
void BM_DecodePicture(benchmark::State& state) {
    std::string bytes;
    std::string problem;
    const std::string path = std::string(WOBBLE_BIN_DIR) + "/data/back/grotte.bmp";
    std::optional<platform::Surface565> picture;
    for (auto _ : state) {
        picture = platform::LoadBmp565(path, &problem);
        if (!picture) {
            state.SkipWithError(("cannot read " + path + ": " + problem).c_str());
            break;
        }
        benchmark::DoNotOptimize(picture->pixels.data());
    }
    if (picture) {
        state.counters["pixels"] = static_cast<double>(picture->pixels.size());
        state.SetItemsProcessed(state.iterations() *
                                static_cast<std::int64_t>(picture->pixels.size()));
    }
}

} // namespace

BENCHMARK_CAPTURE(LoadLevel, grotte, std::string("grotte.lev"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLevel, colline, std::string("colline.lev"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLevel, final, std::string("final.lev"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLevel, grottes_glace, std::string("grottes_glace.lev"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    platform::SetMessageBoxHandler(
        [](const std::string&, const std::string&, platform::MessageIcon) {});
    AppDir = std::string(WOBBLE_BIN_DIR) + "/";
    GameEnv = std::make_unique<TGameEnv>();
    Playfield = std::make_unique<TPlayfield>();
    if (InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight) != 0) {
        return 1;
    }
    PreparePlay();
    benchmark::RunSpecifiedBenchmarks();
    ClearLevel();
    Playfield.reset();
    GameEnv.reset();
    UnloadDirectDraw();
    ReleaseDirectDraw();
    platform::SetMessageBoxHandler(nullptr);
    benchmark::Shutdown();
    return 0;
}
