#include "tools/inspect/Solve.h"

#include "game/base/GameConstants.h"
#include "game/content/Elts.h"
#include "game/core/FrameCycle.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/LevelSnapshot.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "tools/inspect/Script.h"
#include "tools/inspect/Simulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace inspect {

namespace {

constexpr int kSpanFrames = 10;    // frames one choice of keys is held
constexpr int kCellPixels = 16;    // places closer than this are one place to the search
constexpr float kStillSpeed = 200; // pixels per second: slower vertically counts as still
constexpr float kSpeedStep = 100;  // pixels per second between two horizontal speeds told apart
constexpr int kDefaultBudgetS = 60;
// The share of the budget the first, coarser search may take before the finer one starts, and
// the share by which the searches that only move must end, leaving the rest to the one that
// shoots too.
constexpr double kCoarseShare = 0.2;
constexpr double kMoveShare = 0.5;
constexpr int kShotFrames = 5; // a shooting span presses Shoot on its first frame and every 5th

// The keys held over one span, beside Run, and whether Shoot is pressed along it.
struct TChoice {
    bool Right;
    bool Left;
    bool Jump;
    bool Shoot;
};
// The mixes that only move come first; the shooting ones are tried only by a search that shoots.
constexpr TChoice kChoices[] = {
    {true, false, false, false}, {true, false, true, false},  {false, true, false, false},
    {false, true, true, false},  {false, false, true, false}, {false, false, false, false},
    {true, false, false, true},  {false, true, false, true},  {false, false, false, true},
};
constexpr size_t kMoveChoices = 6;

// How a search tells places apart and what it may do.
struct TSearchMode {
    bool BySpeed = false; // the horizontal speed is part of the place
    bool Shoots = false;  // the shooting mixes are tried and the enemies' life is part of the place
};

// A place to the search: the player's place and, for a search that shoots, the enemies' life.
struct TPlaceKey {
    std::int64_t Place = 0;
    std::int64_t EnemyLife = 0;
    bool operator==(const TPlaceKey&) const = default;
};
struct TPlaceKeyHash {
    size_t operator()(const TPlaceKey& key) const {
        return std::hash<std::int64_t>()(key.Place) ^
               (std::hash<std::int64_t>()(key.EnemyLife) * 0x9E3779B97F4A7C15ULL);
    }
};

// A place reached: the span that led there from its parent, and the frame it ends on.
struct TNode {
    int Parent = -1;
    int Choice = -1;
    int Frame = 0;
};

// A place still to try from, nearest to the end first, then earliest.
struct TOpen {
    double Distance = 0;
    int Frame = 0;
    int Node = 0;
    bool operator>(const TOpen& other) const {
        return Distance != other.Distance ? Distance > other.Distance : Frame > other.Frame;
    }
};

// The processor time this process has used, in seconds: a budget in it holds the same search
// on a quiet machine and a busy one.
double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The rectangles of the level's end objects.
std::vector<TCollisionBox> EndRects() {
    std::vector<TCollisionBox> rects;
    for (const auto& layer : Playfield->Layers) {
        for (const auto& object : layer) {
            const auto index = static_cast<size_t>(object->EltIndex);
            if (object->EltIndex >= 0 && index < Elements.size() && Elements[index]->EndLevel) {
                rects.push_back(ObjectRect(*Playfield, *object, *Elements[index]));
            }
        }
    }
    return rects;
}

// From the centre of the player's box to the nearest end rectangle, in pixels.
double DistanceToEnd(const TPlayer& player, const std::vector<TCollisionBox>& ends) {
    const TCollisionBox box = CollisionBox(PlayerSprite(player), player.X, player.Y);
    const double x = (static_cast<double>(box.Left) + box.Right) / 2;
    const double y = (static_cast<double>(box.Top) + box.Bottom) / 2;
    double best = HUGE_VAL;
    for (const TCollisionBox& r : ends) {
        const double dx = std::max({r.Left - x, 0.0, x - r.Right});
        const double dy = std::max({r.Top - y, 0.0, y - r.Bottom});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

// Where a player stands for the search: its cell, whether it rises, falls or neither, and, in
// the finer search, its horizontal speed to the nearest kSpeedStep (a run and a standing
// start at one place lead to different places).
std::int64_t PlaceKey(const TPlayer& player, bool bySpeed) {
    const auto cx = static_cast<std::int64_t>(std::floor(player.X / kCellPixels));
    const auto cy = static_cast<std::int64_t>(std::floor(player.Y / kCellPixels));
    const int vertical = player.SpeedY < -kStillSpeed ? 0 : player.SpeedY > kStillSpeed ? 2 : 1;
    const int horizontal =
        bySpeed ? std::clamp(static_cast<int>(std::lround(player.SpeedX / kSpeedStep)), -3, 3) + 3
                : 0;
    return ((cx & 0xFFFFFF) << 29) | ((cy & 0xFFFFFF) << 5) | (horizontal << 2) | vertical;
}

// The life the level's enemies have left: a shot that hits one changes it.
std::int64_t EnemyLife() {
    std::int64_t life = 0;
    for (const auto& enemy : Playfield->Ennemies) {
        life += std::max(enemy->Life, 0);
    }
    return life;
}

TPlaceKey KeyOf(const TPlayer& player, const TSearchMode& mode) {
    return {PlaceKey(player, mode.BySpeed), mode.Shoots ? EnemyLife() : 0};
}

// One frame as simulate plays it, without drawing: the clock moves, the keys are set, a press
// goes to the key handler, the rules step and the player control reads the keys.
void PlayFrame(int dtMs, const TChoice& choice, bool press) {
    platform::AdvanceClock(dtMs);
    platform::ReleaseAllKeys();
    const auto hold = [](TAction action, bool down) {
        platform::SetVirtualKeyDown(GameEnv->Keys[static_cast<size_t>(action)], down);
    };
    hold(kaRun, true);
    hold(kaRight, choice.Right);
    hold(kaLeft, choice.Left);
    hold(kaJump, choice.Jump);
    if (press) {
        int key = GameEnv->Keys[kaShoot];
        FormOnKeyDown(key);
    }
    StepSinceLastFrame(*Playfield);
    ControlPlayer(*Playfield);
}

// The route to the end: the choice of every span and the frame the level ended on.
struct TRoute {
    std::vector<int> Choices;
    int Frames = 0;
};

// What the searches tried.
struct TSearchCount {
    int Spans = 0;
    double Nearest = HUGE_VAL; // pixels between the end and the nearest place reached
};

// Whether a span presses Shoot on its frame (counted from 1).
bool PressesOn(const TChoice& choice, int spanFrame) {
    return choice.Shoot && (spanFrame - 1) % kShotFrames == 0;
}

// A best-first search from the level as start holds it: from the place nearest to the end, every
// choice is played for a span; a place already reached with as much life is dropped, and so is
// a player that died. Nothing when every place reachable has been tried or the processor time
// (ProcessorSeconds) reaches deadline.
std::optional<TRoute> Search(const TLevelSnapshot& first, int dtMs, const TSearchMode& mode,
                             double deadline, const std::vector<TCollisionBox>& ends,
                             TSearchCount& count) {
    RestoreLevel(*Playfield, first);
    const std::int32_t startLives = Playfield->LocalPlayer->Lives;
    std::vector<TNode> nodes = {TNode{}};
    std::vector<std::unique_ptr<TLevelSnapshot>> snapshots; // of the places still to try from
    snapshots.push_back(std::make_unique<TLevelSnapshot>(first));
    // The most life reached at each place.
    std::unordered_map<TPlaceKey, std::int32_t, TPlaceKeyHash> bestLife;
    bestLife[KeyOf(*Playfield->LocalPlayer, mode)] = Playfield->LocalPlayer->Life;
    std::priority_queue<TOpen, std::vector<TOpen>, std::greater<>> open;
    open.push({DistanceToEnd(*Playfield->LocalPlayer, ends), 0, 0});
    count.Nearest = std::min(count.Nearest, open.top().Distance);
    const auto routeTo = [&nodes](int node, int frames) {
        TRoute route{{}, frames};
        for (; nodes[static_cast<size_t>(node)].Parent >= 0;
             node = nodes[static_cast<size_t>(node)].Parent) {
            route.Choices.push_back(nodes[static_cast<size_t>(node)].Choice);
        }
        std::reverse(route.Choices.begin(), route.Choices.end());
        return route;
    };
    while (!open.empty() && ProcessorSeconds() < deadline) {
        const TOpen from = open.top();
        open.pop();
        const std::unique_ptr<TLevelSnapshot> start =
            std::move(snapshots[static_cast<size_t>(from.Node)]);
        RestoreLevel(*Playfield, *start);
        // Keys do not act on a player being teleported: one choice stands for all, and the
        // beam's phases are told apart by time alone.
        const bool teleporting = Playfield->LocalPlayer->Teleporting;
        const size_t choices = teleporting ? 1 : mode.Shoots ? std::size(kChoices) : kMoveChoices;
        for (size_t c = 0; c < choices; ++c) {
            if (c > 0) {
                RestoreLevel(*Playfield, *start);
            }
            ++count.Spans;
            const int frame = from.Frame + kSpanFrames;
            const int node = static_cast<int>(nodes.size());
            nodes.push_back({from.Node, static_cast<int>(c), frame});
            for (int f = from.Frame + 1; f <= frame; ++f) {
                PlayFrame(dtMs, kChoices[c], PressesOn(kChoices[c], f - from.Frame));
                if (Playfield->LevelEnded) {
                    return routeTo(node, f);
                }
            }
            const TPlayer& player = *Playfield->LocalPlayer;
            if (player.Life <= 0 || player.Lives < startLives || Playfield->GameOverRequested) {
                continue;
            }
            const TPlaceKey key = KeyOf(player, mode);
            const auto seen = bestLife.find(key);
            if (!player.Teleporting && seen != bestLife.end() && seen->second >= player.Life) {
                continue;
            }
            bestLife[key] = player.Life;
            const double distance = DistanceToEnd(player, ends);
            count.Nearest = std::min(count.Nearest, distance);
            snapshots.resize(nodes.size());
            snapshots.back() = std::make_unique<TLevelSnapshot>(CaptureLevel(*Playfield));
            open.push({distance, frame, node});
        }
    }
    return std::nullopt;
}

// The route's presses as simulate takes them.
std::vector<std::string> RoutePresses(const TRoute& route) {
    std::vector<std::string> presses;
    for (size_t span = 0; span < route.Choices.size(); ++span) {
        const TChoice& choice = kChoices[static_cast<size_t>(route.Choices[span])];
        for (int f = 1; f <= kSpanFrames; ++f) {
            const int frame = static_cast<int>(span) * kSpanFrames + f;
            if (frame <= route.Frames && PressesOn(choice, f)) {
                presses.push_back(std::string(kActions[kaShoot].Name) + "@" +
                                  std::to_string(frame));
            }
        }
    }
    return presses;
}

// The route as simulate's holds: Run all along, each key over the frames its spans hold it,
// neighbouring spans joined.
std::vector<std::string> RouteHolds(const TRoute& route) {
    std::vector<std::string> holds = {"run@1-" + std::to_string(route.Frames)};
    const auto heldBy = [](TAction action, const TChoice& c) {
        return action == kaRight ? c.Right : action == kaLeft ? c.Left : c.Jump;
    };
    const size_t spans = route.Choices.size();
    for (const TAction action : {kaRight, kaLeft, kaJump}) {
        int first = 0;
        for (size_t span = 0; span <= spans; ++span) {
            const bool held =
                span < spans && heldBy(action, kChoices[static_cast<size_t>(route.Choices[span])]);
            const int frame = static_cast<int>(span) * kSpanFrames + 1;
            if (held && first == 0) {
                first = frame;
            } else if (!held && first != 0) {
                holds.push_back(std::string(kActions[static_cast<size_t>(action)].Name) + "@" +
                                std::to_string(first) + "-" +
                                std::to_string(std::min(frame - 1, route.Frames)));
                first = 0;
            }
        }
    }
    return holds;
}

} // namespace

void SolveCommand(const TCommandLine& line, const TLineSink& print) {
    TRunPlan plan;
    plan.Level = platform::Utf8ToWindows1252(BareFileName(line.Words.at(0)));
    if (const auto dt = line.Options.find("--dt"); dt != line.Options.end()) {
        plan.DtMs = ParseCount(dt->second, "--dt", 1);
    }
    int budgetS = kDefaultBudgetS;
    if (const auto budget = line.Options.find("--budget"); budget != line.Options.end()) {
        budgetS = ParseCount(budget->second, "--budget", 1);
    }
    const double begin = ProcessorSeconds();

    const TManualControls controls;
    PreparePlay();
    StartPlan(plan);
    if (Playfield->LocalPlayer == nullptr) {
        throw InspectError("the level has no player");
    }
    const std::vector<TCollisionBox> ends = EndRects();
    if (ends.empty()) {
        throw InspectError("the level has no end object");
    }
    const TLevelSnapshot start = CaptureLevel(*Playfield);
    TSearchCount count;
    // Places alone first: quick where the way needs no run-up; then places with their speeds;
    // then shooting too, for a way an enemy bars.
    std::optional<TRoute> route =
        Search(start, plan.DtMs, {false, false}, begin + budgetS * kCoarseShare, ends, count);
    if (!route) {
        route = Search(start, plan.DtMs, {true, false}, begin + budgetS * kMoveShare, ends, count);
    }
    if (!route) {
        route = Search(start, plan.DtMs, {true, true}, begin + budgetS, ends, count);
    }
    if (!route) {
        throw InspectError("not found within the budget (" + std::to_string(count.Spans) +
                           " spans tried; the nearest place reached lies " +
                           std::to_string(std::lround(count.Nearest)) + " pixels from the end)");
    }
    print({{"level", platform::Windows1252ToUtf8(plan.Level)},
           {"frames", route->Frames},
           {"dt", plan.DtMs},
           {"holds", RouteHolds(*route)},
           {"presses", RoutePresses(*route)},
           {"spans", count.Spans}});
}

} // namespace inspect
