// The cost of one frame of play (the frame, then the player control) on a headless game, for a
// small level and a stress level built in memory; how a frame grows with the number of enemies
// and the projectiles' step with the number of shots and enemies, each against its budget; and
// the cost of the swept-box test alone.
// Pictures are written to a temporary folder, the game's AppDir for the run; nothing is read
// from the content folder.

#include "game/base/Collisions.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/core/FrameCycle.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/Projectiles.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/MovementChoice.h"
#include "game/state/ShapeIndex.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kLevelHeight = 600;
constexpr int kFloorTop = 560;
constexpr int kFrameMs = 16;
constexpr double kFrameBudgetMs = 1000.0 / 60.0; // a frame at 60 frames a second
constexpr double kShotsBudgetMs = 5.0;           // the projectiles' step of one frame

struct TLevelRecipe {
    int Screens = 1;
    int Objects = 0;
    int Bounds = 0; // border bars included
    int Enemies = 0;
    int ArmedEnemies = 0;
    int PerchedEnemies = 0; // placed high: each falls onto the first surface below it
    int Balls = 0;
};

// A headless game started in a temporary folder, shut down and removed at the end of the run.
class BenchGame {
  public:
    BenchGame() {
        char pattern[] = "/tmp/wobble-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::abort();
        }
        dir_ = std::string(made) + "/";
        std::filesystem::create_directories(dir_ + "data/bmp");
        platform::SetMessageBoxHandler(
            [](const std::string&, const std::string&, platform::MessageIcon) {});
        platform::DriveClockManually(1'000'000);
        if (!StartGame(dir_, HeadlessWithoutScreens())) {
            std::abort();
        }
    }

    ~BenchGame() {
        ShutdownGame();
        platform::SetMessageBoxHandler(nullptr);
        std::filesystem::remove_all(dir_);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // A picture of one colour with its key colour at (0, 0), loaded as the game loads one.
    TSurfaceRef Picture(const std::string& name, int width, int height, platform::Rgb colour) {
        const std::string path = dir_ + "data/bmp/" + name;
        if (!std::filesystem::exists(path)) {
            platform::Surface565 picture(width, height);
            std::fill(picture.pixels.begin(), picture.pixels.end(), platform::ToRgb565(colour));
            picture.At(0, 0) = platform::ToRgb565({255, 0, 255});
            platform::SaveBmp24(path, picture);
        }
        TSurfaceRef surface = LoadSurface(path);
        SetColorKeyFromPixel(surface, 0, 0);
        return surface;
    }

  private:
    std::string dir_;
};

BenchGame* benchGame = nullptr; // the run's game, made and ended by main

BenchGame& Game() {
    return *benchGame;
}

// The CPU time of this thread, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::unique_ptr<TSprite> MakeSprite(const std::string& name, int width, int height, int frames,
                                    platform::Rgb colour) {
    auto sprite = std::make_unique<TSprite>();
    sprite->FileName = name;
    sprite->Surface = Game().Picture(name, width * frames, height, colour);
    sprite->Loaded = true;
    sprite->Transparent = true;
    sprite->FramesCount = frames;
    sprite->FrameWidth = width;
    sprite->FrameHeight = height;
    sprite->PictureWidth = width * frames;
    sprite->PictureHeight = height;
    sprite->FPS = 8;
    sprite->BottomRightX = width;
    sprite->BottomRightY = height;
    sprite->AnimStart = Now();
    return sprite;
}

std::unique_ptr<TMovement> MakeMovement(TSprite* sprite, int speed, int direction, bool down) {
    auto movement = std::make_unique<TMovement>();
    movement->Sprite = sprite;
    movement->Speed = speed;
    movement->Direction = direction;
    movement->Down = down;
    movement->Increase = -1;
    movement->MMinLife = -1;
    movement->MMaxLife = -1;
    return movement;
}

TBound* Block(const std::string& name, int width, int height) {
    auto bound = std::make_unique<TBound>();
    bound->Name = name;
    bound->Points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    Bounds.push_back(std::move(bound));
    return Bounds.back().get();
}

// A floor of tiles along the bottom, then platforms spread over the level.
void PlaceBounds(const TLevelRecipe& recipe, int levelWidth) {
    AddBorderBars(levelWidth, kLevelHeight);
    const TBound* floor = Block("floor", 80, 40);
    const TBound* platform = Block("platform", 60, 16);
    int left = recipe.Bounds - static_cast<int>(PlacedBounds.size());
    for (int x = 0; x < levelWidth && left > 0; x += 80, --left) {
        PlacedBounds.push_back({floor, x, kFloorTop});
    }
    for (int i = 0; left > 0; ++i, --left) {
        PlacedBounds.push_back({platform, (i * 137) % (levelWidth - 60), 150 + (i * 53) % 330});
    }
}

// Scenery tiles, animated elements, columns and a walk-on bonus, spread over the four layers.
void PlaceObjects(const TLevelRecipe& recipe, int levelWidth) {
    TWobElement* tile = NewElement();
    tile->Surface = Game().Picture("tile.bmp", 32, 32, {120, 90, 60});
    tile->PictureWidth = 32;
    tile->PictureHeight = 32;
    tile->UsesTransparency = true;
    TWobElement* animated = NewElement();
    animated->Surface = Game().Picture("flame.bmp", 4 * 34 + 2, 34, {250, 120, 0});
    animated->PictureWidth = 4 * 34 + 2;
    animated->PictureHeight = 34;
    animated->Animated = true;
    animated->FramesCount = 4;
    animated->FrameWidth = 32;
    animated->FrameHeight = 32;
    animated->FrameSeparator = 2;
    animated->FPS = 10;
    animated->UsesTransparency = true;
    TWobElement* bonus = NewElement();
    bonus->Surface = Game().Picture("coin.bmp", 16, 16, {255, 220, 0});
    bonus->PictureWidth = 16;
    bonus->PictureHeight = 16;
    bonus->ActivationType = atWalkOn;
    bonus->ContinueGiven = 1;
    const TWobElement* kinds[3] = {tile, animated, bonus};
    for (int i = 0; i < recipe.Objects; ++i) {
        TWobObject* object = NewObject(1 + i % 4);
        object->EltIndex = kinds[i % 3]->Index;
        object->X = (i * 211) % (levelWidth - 32);
        object->Y = 40 + (i * 97) % 400;
        object->Down = i % 17 == 0 ? 3 : 0;
        object->AnimStart = Now();
    }
}

void PlacePlayer() {
    auto source = std::make_shared<TSrcPlayer>();
    source->Sprites.push_back(MakeSprite("hero.bmp", 32, 48, 2, {40, 120, 250}));
    TSprite* sprite = source->Sprites.back().get();
    source->Movements.push_back(MakeMovement(sprite, 0, 0, false));
    source->Movements.push_back(MakeMovement(sprite, 150, 1, false));
    source->Movements.push_back(MakeMovement(sprite, 150, -1, false));
    source->Movements.push_back(MakeMovement(sprite, 0, 0, true));
    source->Life = 10;
    source->MaxLife = 10;
    TPlayfield& field = *Playfield;
    field.Player1 = std::make_unique<TPlayer>();
    TPlayer& player = *field.Player1;
    player.Source = source;
    player.Life = 10;
    player.X = 400;
    player.Y = kFloorTop - 48;
    player.RespawnX = 400;
    player.RespawnY = kFloorTop - 48;
    FirstMovement(player);
    RestartAnimation(player.Movement->Sprite);
    field.LocalPlayer = &player;
}

TMunition* MakeMunition(TOnCollision onCollision) {
    auto munition = std::make_unique<TMunition>();
    auto picture = std::make_unique<TProjectile>();
    picture->Surface = Game().Picture("shot.bmp", 8, 8, {255, 255, 255});
    picture->Width = 8;
    picture->Height = 8;
    picture->UsesTransparency = true;
    munition->Projectiles.push_back(std::move(picture));
    BuildByDirection(*munition);
    munition->ConsistantRight = 8;
    munition->ConsistantBottom = 8;
    munition->OnCollision = onCollision;
    munition->Delay = 1'000'000;
    munition->VitInitX = 250;
    munition->Frequency = 0.8f;
    return RegisterMunition(std::move(munition));
}

void PlaceEnemies(const TLevelRecipe& recipe, int levelWidth) {
    TPlayfield& field = *Playfield;
    auto source = std::make_unique<TSrcEnnemy>();
    source->Sprites.push_back(MakeSprite("walker.bmp", 32, 32, 2, {200, 30, 30}));
    TSprite* sprite = source->Sprites.back().get();
    source->Movements.push_back(MakeMovement(sprite, 60, 1, false));
    source->Movements.push_back(MakeMovement(sprite, 60, -1, false));
    source->StartLife = 1'000'000;
    source->Damage = 1;
    source->FileName = "walker.enm";
    auto armed = std::make_unique<TSrcEnnemy>();
    armed->Sprites.push_back(MakeSprite("shooter.bmp", 32, 32, 2, {30, 200, 30}));
    TSprite* armedSprite = armed->Sprites.back().get();
    armed->Movements.push_back(MakeMovement(armedSprite, 40, 1, false));
    armed->Movements.push_back(MakeMovement(armedSprite, 40, -1, false));
    armed->StartLife = 1'000'000;
    armed->Arme = MakeMunition(ocDisappear);
    armed->FileName = "shooter.enm";
    const int spacing = (levelWidth - 400) / std::max(recipe.Enemies, 1);
    for (int i = 0; i < recipe.Enemies; ++i) {
        auto enemy = std::make_unique<TEnnemy>();
        enemy->Source = i < recipe.ArmedEnemies ? armed.get() : source.get();
        enemy->X = static_cast<float>(300 + i * spacing);
        enemy->Y = i < recipe.PerchedEnemies ? 40.0f : kFloorTop - 32;
        enemy->HomeX = static_cast<int>(enemy->X);
        enemy->HomeY = static_cast<int>(enemy->Y);
        enemy->Range = 100;
        enemy->Life = enemy->Source->StartLife;
        field.Ennemies.push_back(std::move(enemy));
    }
    field.SrcEnnemies.push_back(std::move(source));
    field.SrcEnnemies.push_back(std::move(armed));
}

// Shots bouncing around the level without losing speed; the ones that hit an enemy are
// replaced between frames.
void TopUpBalls(TMunition* bouncer, int count) {
    TBalls& balls = LevelBalls(*Playfield);
    for (int i = static_cast<int>(balls.List.size()); i < count; ++i) {
        auto ball = std::make_unique<TBalle>();
        ball->Munition = bouncer;
        ball->X = static_cast<float>(100 + (i * 331) % (Playfield->LevelWidth - 200));
        ball->Y = static_cast<float>(80 + (i * 37) % 300);
        ball->SpeedX = i % 2 == 0 ? 300.0f : -300.0f;
        ball->SpeedY = i % 3 == 0 ? 200.0f : -200.0f;
        ball->Targets = {true, false, false};
        ball->StartX = static_cast<int>(ball->X);
        ball->StartY = static_cast<int>(ball->Y);
        ball->LaunchTime = Now();
        AddBall(balls, std::move(ball));
    }
}

TMunition* BuildLevel(const TLevelRecipe& recipe) {
    ClearLevel();
    TPlayfield& field = *Playfield;
    const int levelWidth = kScreenWidth * recipe.Screens;
    field.LevelWidth = levelWidth;
    field.LevelHeight = kLevelHeight;
    field.Background = std::make_unique<TBackGround>();
    field.Background->Picture = Game().Picture("sky.bmp", 1000, kLevelHeight, {90, 160, 230});
    field.Background->Width = 1000;
    field.Background->Height = kLevelHeight;
    field.Balls = std::make_unique<TBalls>();
    PlaceBounds(recipe, levelWidth);
    PlaceObjects(recipe, levelWidth);
    PlacePlayer();
    PlaceEnemies(recipe, levelWidth);
    TMunition* bouncer = MakeMunition(ocRebound);
    TopUpBalls(bouncer, recipe.Balls);
    Playfield->LastFrameTime = Now();
    return bouncer;
}

// Runs frames of the level and returns the mean CPU time of one, in milliseconds.
double RunFrames(benchmark::State& state, const TLevelRecipe& recipe) {
    TMunition* bouncer = BuildLevel(recipe);
    double cpuMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        platform::AdvanceClock(kFrameMs);
        bool done = true;
        OnGameIdle(done);
        cpuMs += ThreadCpuMs() - start;
        if (static_cast<int>(Playfield->Balls->List.size()) < recipe.Balls) {
            state.PauseTiming();
            TopUpBalls(bouncer, recipe.Balls);
            state.ResumeTiming();
        }
    }
    state.counters["bounds"] = static_cast<double>(PlacedBounds.size());
    state.counters["enemies"] = static_cast<double>(Playfield->Ennemies.size());
    state.counters["balls"] = static_cast<double>(Playfield->Balls->List.size());
    ClearLevel();
    return cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A level about twelve enemies per screen wide: a floor of tiles, one platform for every two
// enemies, half the enemies perched above the platforms, a few hundred objects and no shots.
TLevelRecipe EnemyLevel(int enemies, int balls) {
    const int screens = std::max(1, enemies / 12);
    const int floorTiles = screens * kScreenWidth / 80;
    return {.Screens = screens,
            .Objects = 300,
            .Bounds = 4 + floorTiles + enemies / 2,
            .Enemies = enemies,
            .ArmedEnemies = 0,
            .PerchedEnemies = enemies / 2,
            .Balls = balls};
}

// One screen, a few dozen objects and bounds, 3 enemies (one of them shooting).
void BM_FrameSmallLevel(benchmark::State& state) {
    RunFrames(state, {.Screens = 1, .Objects = 40, .Bounds = 30, .Enemies = 3, .ArmedEnemies = 1});
}

// 20 screens wide, 3,000 objects, 1,000 bounds, 100 enemies, 200 projectiles in flight.
void BM_FrameStressLevel(benchmark::State& state) {
    RunFrames(state, {.Screens = 20,
                      .Objects = 3000,
                      .Bounds = 1000,
                      .Enemies = 100,
                      .ArmedEnemies = 0,
                      .Balls = 200});
}

// Whole frames as the number of enemies grows; the budget is a frame at 60 frames a second.
void BM_FrameEnemies(benchmark::State& state) {
    const auto enemies = static_cast<int>(state.range(0));
    const double frameMs = RunFrames(state, EnemyLevel(enemies, 0));
    state.counters["frame_ms"] = frameMs;
    state.counters["us_per_enemy"] = frameMs * 1000.0 / enemies;
    state.counters["of_budget"] = frameMs / kFrameBudgetMs;
}

// The projectiles' step of a frame (moves, hits, drawing) for shots among enemies that stand
// where the first frame put them; shots that hit are replaced outside the timing.
void BM_ShotsAmongEnemies(benchmark::State& state) {
    const auto shots = static_cast<int>(state.range(0));
    const auto enemies = static_cast<int>(state.range(1));
    TMunition* bouncer = BuildLevel(EnemyLevel(enemies, shots));
    platform::AdvanceClock(kFrameMs);
    bool done = true;
    OnGameIdle(done);
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TopUpBalls(bouncer, shots);
        platform::AdvanceClock(kFrameMs);
        Playfield->FrameSeconds = kFrameMs / 1000.0f;
        BeginShapeIndex();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        UpdateProjectiles(*Playfield);
        cpuMs += ThreadCpuMs() - start;
        state.PauseTiming();
        EndShapeIndex();
        state.ResumeTiming();
    }
    ClearLevel();
    const double stepMs =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["step_ms"] = stepMs;
    state.counters["ns_per_shot"] = stepMs * 1e6 / shots;
    state.counters["of_budget"] = stepMs / kShotsBudgetMs;
}

const TCollisionShape kBlock{{100, 100}, {160, 100}, {160, 116}, {100, 116}};

// A falling box landing on a block.
void BM_SweepHit(benchmark::State& state) {
    const TSweptBox sweep = BuildSweep({110, 60, 130, 98}, {115, 70, 135, 108});
    for (auto _ : state) {
        benchmark::DoNotOptimize(SweepAgainstShape(sweep, kBlock));
    }
}

// A box far from the block: the quick rejection.
void BM_SweepRejected(benchmark::State& state) {
    const TSweptBox sweep = BuildSweep({500, 60, 520, 98}, {505, 70, 525, 108});
    for (auto _ : state) {
        benchmark::DoNotOptimize(SweepAgainstShape(sweep, kBlock));
    }
}

} // namespace

BENCHMARK(BM_FrameSmallLevel)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameStressLevel)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameEnemies)->Arg(10)->Arg(100)->Arg(1300)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotsAmongEnemies)
    ->ArgsProduct({{100, 1000}, {130, 1300}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepHit)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SweepRejected)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    {
        BenchGame game;
        benchGame = &game;
        benchmark::RunSpecifiedBenchmarks();
        benchGame = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
