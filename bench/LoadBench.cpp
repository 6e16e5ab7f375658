// The cost of loading every demo level on a headless game that has started: reading the level
// file, its bounds, elements, characters and munitions, and converting every picture they show
// to the display format. Each level is loaded again from files at every iteration; the figure is
// printed with its ratio against the budget of a level load.
// Then the cost of a frame of the first level, alone and repeated ten times along its width
// (objects, bounds and enemies), with the player at its start: the longer level's frame is
// printed with its ratio against the first level's frame measured in the same run.

#include "game/base/Divers.h"
#include "game/content/Bnd.h"
#include "game/core/FrameCycle.h"
#include "game/presentation/GestionDX.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/WobObject.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kLoadBudgetMs = 10.0;
constexpr int kFrameMs = 16;
constexpr char kFirstLevel[] = "premiers_pas.lev";

double firstLevelFrameMs = 0; // the frame of the first level as it is, measured first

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

// Copies of the level's placed objects, bounds and enemies put side by side after it, so that
// the level is copies + 1 times as wide.
void RepeatLevel(int copies) {
    TPlayfield& field = *Playfield;
    const int width = field.LevelWidth;
    for (auto& layer : field.Layers) {
        const size_t count = layer.size();
        for (int copy = 1; copy <= copies; ++copy) {
            for (size_t i = 0; i < count; ++i) {
                auto object = std::make_unique<TWobObject>(*layer[i]);
                object->X += copy * width;
                object->IndexInLayer = static_cast<std::int32_t>(layer.size());
                layer.push_back(std::move(object));
            }
        }
    }
    const size_t bounds = PlacedBounds.size();
    const size_t enemies = field.Ennemies.size();
    for (int copy = 1; copy <= copies; ++copy) {
        for (size_t i = 0; i < bounds; ++i) {
            TBoundPlacement placement = PlacedBounds[i];
            placement.X += copy * width;
            PlacedBounds.push_back(placement);
        }
        for (size_t i = 0; i < enemies; ++i) {
            auto enemy = std::make_unique<TEnnemy>(*field.Ennemies[i]);
            enemy->X += static_cast<float>(copy * width);
            enemy->HomeX += copy * width;
            field.Ennemies.push_back(std::move(enemy));
        }
    }
    field.LevelWidth = width * (copies + 1);
}

// Frames of the first level, repeated times as wide, with the player standing at its start.
void BM_FrameRepeatedLevel(benchmark::State& state) {
    const auto times = static_cast<int>(state.range(0));
    if (!StartLevel(kFirstLevel)) {
        state.SkipWithError("cannot load the first level");
        return;
    }
    RepeatLevel(times - 1);
    Playfield->LastFrameTime = Now();
    double cpuMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        platform::AdvanceClock(kFrameMs);
        GameFrame();
        cpuMs += ThreadCpuMs() - start;
    }
    size_t objects = 0;
    for (const auto& layer : Playfield->Layers) {
        objects += layer.size();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["enemies"] = static_cast<double>(Playfield->Ennemies.size());
    ClearLevel();
    const double frameMs =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_ms"] = frameMs;
    if (times == 1) {
        firstLevelFrameMs = frameMs;
    } else if (firstLevelFrameMs > 0) {
        state.counters["of_first"] = frameMs / firstLevelFrameMs;
    }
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

BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRepeatedLevel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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
    platform::DriveClockManually(1'000'000);
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(AppDir + "data/lev")) {
        if (entry.path().extension() == ".lev") {
            levels.push_back(entry.path().filename().string());
        }
    }
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
        benchmark::RegisterBenchmark(("LoadLevel/" + level.substr(0, level.size() - 4)).c_str(),
                                     [level](benchmark::State& state) { LoadLevel(state, level); })
            ->Unit(benchmark::kMillisecond);
    }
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
