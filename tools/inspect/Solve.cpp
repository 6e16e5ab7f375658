#include "tools/inspect/Solve.h"

#include "game/base/GameConstants.h"
#include "game/content/Elts.h"
#include "game/core/FrameCycle.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Enemies.h"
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
#include "tools/inspect/WayField.h"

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
constexpr std::int32_t kShotsTold = 3; // more shots in flight than this count as this many

// The keys held over one span, beside Run, whether Shoot is pressed along it and whether the
// next weapon is taken on its first frame.
struct TChoice {
    bool Right;
    bool Left;
    bool Jump;
    bool Shoot;
    bool NextWeapon;
};
// The mixes that only move come first; the shooting ones are tried only by a search that shoots
// or while a guardian is in view, and the last ones, which shoot while jumping or take the next
// weapon, only in a fight with a guardian.
constexpr TChoice kChoices[] = {
    {true, false, false, false, false}, {true, false, true, false, false},
    {false, true, false, false, false}, {false, true, true, false, false},
    {false, false, true, false, false}, {false, false, false, false, false},
    {true, false, false, true, false},  {false, true, false, true, false},
    {false, false, false, true, false}, {true, false, true, true, false},
    {false, true, true, true, false},   {false, false, true, true, false},
    {false, false, false, true, true},
};
constexpr size_t kMoveChoices = 6;
constexpr size_t kShootChoices = 9;

// How a search tells places apart and what it may do.
struct TSearchMode {
    bool BySpeed = false; // the horizontal speed is part of the place
    bool Shoots = false;  // the shooting mixes are tried and the enemies' life is part of the place
};

// A place to the search: the player's place, the life the guardians have left, the player's
// shots still flying (a shot on its way to a far enemy is not yet a hit), while a guardian
// stands the weapon in hand, and, for a search that shoots, the enemies' life.
struct TPlaceKey {
    std::int64_t Place = 0;
    std::int64_t EnemyLife = 0;
    std::int32_t GuardianLife = 0;
    std::int32_t Shots = 0;
    std::int32_t Weapon = 0;
    bool operator==(const TPlaceKey&) const = default;
};
struct TPlaceKeyHash {
    size_t operator()(const TPlaceKey& key) const {
        const auto mix = [](size_t seed, std::int64_t value) {
            return (seed ^ std::hash<std::int64_t>()(value)) * 0x9E3779B97F4A7C15ULL;
        };
        size_t hash = std::hash<std::int64_t>()(key.Place);
        for (const std::int64_t part : {key.EnemyLife, std::int64_t{key.GuardianLife},
                                        std::int64_t{key.Shots}, std::int64_t{key.Weapon}}) {
            hash = mix(hash, part);
        }
        return hash;
    }
};

// A place reached: the span that led there from its parent, and the frame it ends on.
struct TNode {
    int Parent = -1;
    int Choice = -1;
    int Frame = 0;
};

// A place still to try from: where the guardians have the least life left first, then nearest
// to the goal (DistanceToGoal), then earliest.
struct TOpen {
    std::int32_t GuardianLife = 0;
    double Distance = 0;
    int Frame = 0;
    int Node = 0;
    bool operator>(const TOpen& other) const {
        if (GuardianLife != other.GuardianLife) {
            return GuardianLife > other.GuardianLife;
        }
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

// The boxes of the guardians still standing.
std::vector<TCollisionBox> GuardianRects() {
    std::vector<TCollisionBox> rects;
    for (const auto& enemy : Playfield->Ennemies) {
        if (enemy->Guardian && enemy->Life > 0) {
            if (const std::optional<TCollisionBox> box = EnemyBox(*enemy)) {
                rects.push_back(*box);
            }
        }
    }
    return rects;
}

// The life the guardians have left.
std::int32_t GuardianLife() {
    std::int32_t life = 0;
    for (const auto& enemy : Playfield->Ennemies) {
        if (enemy->Guardian) {
            life += std::max(enemy->Life, 0);
        }
    }
    return life;
}

// The centre of the player's box.
std::pair<double, double> Centre(const TPlayer& player) {
    const TCollisionBox box = CollisionBox(PlayerSprite(player), player.X, player.Y);
    return {(static_cast<double>(box.Left) + box.Right) / 2,
            (static_cast<double>(box.Top) + box.Bottom) / 2};
}

// From the centre of the player's box to the nearest of the rectangles, in pixels.
double DistanceTo(const TPlayer& player, const std::vector<TCollisionBox>& rects) {
    const auto [x, y] = Centre(player);
    double best = HUGE_VAL;
    for (const TCollisionBox& r : rects) {
        const double dx = std::max({r.Left - x, 0.0, x - r.Right});
        const double dy = std::max({r.Top - y, 0.0, y - r.Bottom});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

// The level's ways to its end objects, and the end objects themselves.
struct TGoals {
    std::vector<TCollisionBox> Ends;
    TWayField Ways;
};

// Beyond every way's length: where no way reaches, the straight distance counts from here.
constexpr double kNoWay = 1e7;

// How far the player is from its goal: while a guardian stands in view, the straight distance
// to the nearest (the end stays closed until none stands, and shots fly straight); otherwise the
// way to the nearest end object.
double DistanceToGoal(const TPlayer& player, const TGoals& goals) {
    if (GuardianInView(*Playfield) != nullptr) {
        return DistanceTo(player, GuardianRects());
    }
    const auto [x, y] = Centre(player);
    const std::optional<double> way = goals.Ways.Distance(x, y);
    return way ? *way : kNoWay + DistanceTo(player, goals.Ends);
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

// The player's shots in flight, up to kShotsTold.
std::int32_t ShotsFlying() {
    std::int32_t shots = 0;
    if (Playfield->Balls) {
        for (const auto& ball : Playfield->Balls->List) {
            shots += ball->Targets[0] ? 1 : 0;
        }
    }
    return std::min(shots, kShotsTold);
}

// The weapon in hand tells places apart only in a fight with a guardian, where the search may
// take the next one.
TPlaceKey KeyOf(const TPlayer& player, const TSearchMode& mode) {
    const std::int32_t guardians = GuardianLife();
    return {PlaceKey(player, mode.BySpeed), mode.Shoots ? EnemyLife() : 0, guardians, ShotsFlying(),
            guardians > 0 ? player.WeaponIndex : 0};
}

// Whether a span presses Shoot on its frame (counted from 1).
bool PressesOn(const TChoice& choice, int spanFrame) {
    return choice.Shoot && (spanFrame - 1) % kShotFrames == 0;
}

// One frame of a span as simulate plays it, without drawing: the clock moves, the keys are set,
// the presses go to the key handler, the rules step and the player control reads the keys.
void PlayFrame(int dtMs, const TChoice& choice, int spanFrame) {
    platform::AdvanceClock(dtMs);
    platform::ReleaseAllKeys();
    const auto hold = [](TAction action, bool down) {
        platform::SetVirtualKeyDown(GameEnv->Keys[static_cast<size_t>(action)], down);
    };
    hold(kaRun, true);
    hold(kaRight, choice.Right);
    hold(kaLeft, choice.Left);
    hold(kaJump, choice.Jump);
    const auto press = [](TAction action) {
        int key = GameEnv->Keys[static_cast<size_t>(action)];
        FormOnKeyDown(key);
    };
    if (choice.NextWeapon && spanFrame == 1) {
        press(kaNextWeapon);
    }
    if (PressesOn(choice, spanFrame)) {
        press(kaShoot);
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
    double Nearest = HUGE_VAL;     // pixels between the end and the nearest place reached
    std::int32_t GuardianLife = 0; // the least life the guardians were left with
};

// How many of kChoices may be played from the level as it stands.
size_t ChoicesNow(const TSearchMode& mode) {
    const TPlayer& player = *Playfield->LocalPlayer;
    // Keys do not act on a player being teleported: one choice stands for all, and the beam's
    // phases are told apart by time alone.
    if (player.Teleporting) {
        return 1;
    }
    if (GuardianInView(*Playfield) != nullptr) {
        // Taking the next weapon is only a choice with another one to take.
        return std::size(kChoices) - (player.Weapons.size() < 2 ? 1 : 0);
    }
    return mode.Shoots ? kShootChoices : kMoveChoices;
}

// A best-first search from the level as start holds it: from the place where the guardians have
// the least life left and nearest to the goal, every choice is played for a span; a place
// already reached with as much life is dropped, and so is a player that died. Nothing when every
// place reachable has been tried or the processor time (ProcessorSeconds) reaches deadline.
std::optional<TRoute> Search(const TLevelSnapshot& first, int dtMs, const TSearchMode& mode,
                             double deadline, const TGoals& goals, TSearchCount& count) {
    RestoreLevel(*Playfield, first);
    const std::int32_t startLives = Playfield->LocalPlayer->Lives;
    std::vector<TNode> nodes = {TNode{}};
    std::vector<std::unique_ptr<TLevelSnapshot>> snapshots; // of the places still to try from
    snapshots.push_back(std::make_unique<TLevelSnapshot>(first));
    // The most life reached at each place.
    std::unordered_map<TPlaceKey, std::int32_t, TPlaceKeyHash> bestLife;
    bestLife[KeyOf(*Playfield->LocalPlayer, mode)] = Playfield->LocalPlayer->Life;
    std::priority_queue<TOpen, std::vector<TOpen>, std::greater<>> open;
    open.push({GuardianLife(), DistanceToGoal(*Playfield->LocalPlayer, goals), 0, 0});
    count.Nearest = std::min(count.Nearest, DistanceTo(*Playfield->LocalPlayer, goals.Ends));
    count.GuardianLife = GuardianLife();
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
        const size_t choices = ChoicesNow(mode);
        for (size_t c = 0; c < choices; ++c) {
            if (c > 0) {
                RestoreLevel(*Playfield, *start);
            }
            ++count.Spans;
            const int frame = from.Frame + kSpanFrames;
            const int node = static_cast<int>(nodes.size());
            nodes.push_back({from.Node, static_cast<int>(c), frame});
            for (int f = from.Frame + 1; f <= frame; ++f) {
                PlayFrame(dtMs, kChoices[c], f - from.Frame);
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
            count.Nearest = std::min(count.Nearest, DistanceTo(player, goals.Ends));
            count.GuardianLife = std::min(count.GuardianLife, key.GuardianLife);
            snapshots.resize(nodes.size());
            snapshots.back() = std::make_unique<TLevelSnapshot>(CaptureLevel(*Playfield));
            open.push({key.GuardianLife, DistanceToGoal(player, goals), frame, node});
        }
    }
    return std::nullopt;
}

// The route's presses as simulate takes them.
std::vector<std::string> RoutePresses(const TRoute& route) {
    std::vector<std::string> presses;
    for (size_t span = 0; span < route.Choices.size(); ++span) {
        const TChoice& choice = kChoices[static_cast<size_t>(route.Choices[span])];
        const auto press = [&presses](TAction action, int frame) {
            presses.push_back(std::string(kActions[static_cast<size_t>(action)].Name) + "@" +
                              std::to_string(frame));
        };
        for (int f = 1; f <= kSpanFrames; ++f) {
            const int frame = static_cast<int>(span) * kSpanFrames + f;
            if (frame > route.Frames) {
                break;
            }
            // In the order the search pressed them: the weapon is taken before it shoots.
            if (choice.NextWeapon && f == 1) {
                press(kaNextWeapon, frame);
            }
            if (PressesOn(choice, f)) {
                press(kaShoot, frame);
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
    const TGoals goals{ends,
                       TWayField(ends, Playfield->LevelWidth, Playfield->LevelHeight, kCellPixels)};
    const TLevelSnapshot start = CaptureLevel(*Playfield);
    TSearchCount count;
    // Places alone first: quick where the way needs no run-up; then places with their speeds;
    // then shooting too, for a way an enemy bars.
    std::optional<TRoute> route =
        Search(start, plan.DtMs, {false, false}, begin + budgetS * kCoarseShare, goals, count);
    if (!route) {
        route = Search(start, plan.DtMs, {true, false}, begin + budgetS * kMoveShare, goals, count);
    }
    if (!route) {
        route = Search(start, plan.DtMs, {true, true}, begin + budgetS, goals, count);
    }
    if (!route) {
        const std::string guardians =
            count.GuardianLife > 0
                ? "; the guardians kept " + std::to_string(count.GuardianLife) + " life at least"
                : "";
        throw InspectError("not found within the budget (" + std::to_string(count.Spans) +
                           " spans tried; the nearest place reached lies " +
                           std::to_string(std::lround(count.Nearest)) + " pixels from the end" +
                           guardians + ")");
    }
    print({{"level", platform::Windows1252ToUtf8(plan.Level)},
           {"frames", route->Frames},
           {"dt", plan.DtMs},
           {"holds", RouteHolds(*route)},
           {"presses", RoutePresses(*route)},
           {"spans", count.Spans}});
}

} // namespace inspect
