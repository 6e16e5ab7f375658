#include "game/simulation/Enemies.h"

#include "game/base/Debugger.h"
#include "game/base/GameConstants.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/Sound.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/simulation/Projectiles.h"
#include "game/state/GlobalVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// How far from a player an enemy keeps moving frame by frame: any view that shows the player
// lies within a screen of it, and half a screen more keeps an enemy moving before it can show.
// An armed enemy reaches as much further as its shots fly; one whose shots fly without limit
// never sleeps.
constexpr float kAwakeReachX = kScreenWidth * 1.5f;
constexpr float kAwakeReachY = kScreenHeight * 1.5f;
// Within one more screen a sleeping enemy makes up this many of the frames it slept through at
// each frame, so that it has few left to make up when it wakes.
constexpr float kApproachX = kScreenWidth;
constexpr float kApproachY = kScreenHeight;
constexpr std::int32_t kStepsMadeUpPerFrame = 16;

enum class TNearness { Awake, Approaching, Far };

// An enemy that flies: CanFly with a vertical radius.
bool Flies(const TSrcEnnemy& source) {
    return source.CanFly && source.VertMovement > 0;
}

TNearness NearnessOf(TPlayfield& field, const TEnnemy& e) {
    // The peer's enemies are moved by its messages too: in a network game every enemy stays awake.
    if (field.NetworkGame) {
        return TNearness::Awake;
    }
    float shots = 0;
    if (const TMunition* arme = e.Source->Arme) {
        if (arme->Range < 1) {
            return TNearness::Awake;
        }
        // Twice: the player may run toward the shots while they fly.
        shots = 2.0f * static_cast<float>(arme->Range);
    }
    const auto span = static_cast<float>(std::max(e.Range, 0));
    const float track = Flies(*e.Source) ? 2.0f * static_cast<float>(e.Source->VertMovement) : 0;
    bool anyPlayer = false;
    TNearness nearest = TNearness::Far;
    for (const TPlayer* player : {field.Player1.get(), field.LocalPlayer}) {
        if (player == nullptr) {
            continue;
        }
        anyPlayer = true;
        // It may be anywhere on its patrol, up or down a slope as far as it walked, and anywhere
        // on its track when it flies.
        const float home = std::fabs(static_cast<float>(e.HomeX) - player->X) - span;
        const float dx = std::min(std::fabs(e.X - player->X), home) - shots;
        const float dy = std::fabs(e.Y - player->Y) - 2 * span - track - shots;
        if (dx < kAwakeReachX && dy < kAwakeReachY) {
            return TNearness::Awake;
        }
        if (dx < kAwakeReachX + kApproachX && dy < kAwakeReachY + kApproachY) {
            nearest = TNearness::Approaching;
        }
    }
    return anyPlayer ? nearest : TNearness::Awake;
}

bool FitsLife(const TMovement& movement, int life) {
    return movement.MMaxLife == -1 ||
           (movement.MMaxLife >= life && (movement.MMinLife == -1 || movement.MMinLife <= life));
}

bool Fits(const TMovement& movement, const TEnnemy& enemy, int direction) {
    return movement.Direction == direction && FitsLife(movement, enemy.Life);
}

void ChooseDirection(TEnnemy& e) {
    if (e.Walk == 0) {
        e.Walk = -1;
    }
    if (std::fabs(e.X - static_cast<float>(e.HomeX)) > static_cast<float>(e.Range)) {
        e.Walk = e.X > static_cast<float>(e.HomeX) ? -1 : 1;
    }
}

// The slowest fitting movement of the walking direction, else of the other one, else in place.
void ChooseMovement(TEnnemy& e) {
    for (const int direction : {e.Walk, -e.Walk, 0}) {
        if (HasEnemyMovement(e, direction)) {
            e.Movement = FindEnemyMovement(e, direction);
            return;
        }
    }
    WriteLog("PANIC MODE: No Movement available for ennemy : " + e.Source->FileName);
}

// The top of the first surface below the box: the nearest bottom-side contact of the box swept
// down to the level's bottom edge, or that edge when there is none. The shapes come highest
// first, so the search ends at the first one that cannot hold a higher contact than the one found.
int GroundBelow(TPlayfield& field, const TCollisionBox& box) {
    const int levelHeight = field.LevelHeight;
    const TCollisionBox bottom{box.Left, levelHeight - (box.Bottom - box.Top), box.Right,
                               levelHeight};
    const TSweptBox sweep = BuildSweep(box, bottom);
    bool found = false;
    int ground = levelHeight;
    for (const TShapeFromTop& shape : ShapesNearFromTop(sweep.Extent)) {
        if (found && shape.LeastContactY >= ground) {
            break;
        }
        const TContact contact = SweepAgainstPlacement(sweep, *shape.Placement);
        if (contact.Hit && contact.BottomSide && (!found || contact.Y < ground)) {
            ground = contact.Y;
            found = true;
        }
    }
    return ground;
}

// A wall met while walking stops the target at the wall's x and turns the enemy round.
void StopAtWalls(TEnnemy& e, const TSprite& s, float& nx, float ny) {
    const TSweptBox sweep = BuildSweep(CollisionBox(&s, e.X, e.Y), CollisionBox(&s, nx, ny));
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = SweepAgainstPlacement(sweep, placement);
        if (!contact.Hit) {
            continue;
        }
        const auto x = static_cast<float>(contact.X);
        if (contact.RightSide && e.Walk == 1) {
            if (x < nx) {
                nx = x;
            }
            e.Walk = -1;
        }
        if (contact.LeftSide && e.Walk == -1) {
            if (x > nx) {
                nx = x;
            }
            e.Walk = 1;
        }
    }
}

// Ground under the front of the box at its target: a 2-pixel strip at its front edge swept to
// the whole box one pixel lower meets a surface with its bottom side.
bool GroundAhead(const TEnnemy& e, const TSprite& s, float nx, float ny) {
    const TCollisionBox box = CollisionBox(&s, nx, ny);
    const TCollisionBox strip = e.Walk == 1
                                    ? TCollisionBox{box.Right - 2, box.Top, box.Right, box.Bottom}
                                    : TCollisionBox{box.Left, box.Top, box.Left + 2, box.Bottom};
    // Down a slope of at most 45 degrees, and at its foot, the ground ahead may lie as deep as
    // the box is wide: the enemy follows the slope it stands on before this frame's step (within
    // two pixels, as it was put on the ground at a whole pixel).
    const float front = e.Walk == 1 ? static_cast<float>(box.Right) - 0.5f : box.Left + 0.5f;
    const std::optional<TSurfaceHit> slope =
        GroundAt(front, static_cast<float>(box.Bottom), box.Bottom + box.Right - box.Left + 1.0f);
    if (slope && (IsWalkableSlope(*slope) || AboveSlope(CollisionBox(&s, e.X, e.Y), 2))) {
        return true;
    }
    const TCollisionBox below{box.Left, box.Top + 1, box.Right, box.Bottom + 1};
    const TSweptBox sweep = BuildSweep(strip, below);
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = SweepAgainstPlacement(sweep, placement);
        if (contact.Hit && contact.BottomSide) {
            return true;
        }
    }
    return false;
}

void HurtTouchingPlayers(TPlayfield& field, const TEnnemy& e, const TCollisionBox& box) {
    const TSrcEnnemy& source = *e.Source;
    for (TPlayer* player :
         {field.Player1.get(), field.NetworkGame ? field.Player2.get() : nullptr}) {
        if (player == nullptr || player->Life < 1) {
            continue;
        }
        const TCollisionBox playerBox = CollisionBox(PlayerSprite(*player), player->X, player->Y);
        if (!BoxesOverlap(playerBox, box) || source.Damage <= 0 || IsProtected(*player)) {
            continue;
        }
        DamagePlayer(*player, source.Damage);
        PlaySampleAtFullVolume(source.Sounds[player->Life > 0 ? csTouchesPlayer : csKillsPlayer]);
    }
}

// One frame of an enemy: how long it lasts and when it ends. A live frame is the frame being
// played; a frame made up after a sleep changes the enemy alone, as its shots could not have
// reached a player.
struct TEnemyStep {
    float Seconds = 0;
    TDateTime Time = 0;
    bool Live = true;
};

// Fires the enemy's weapon from the middle of its box in the direction of its movement. Only the
// first player's machine runs enemy fire; the peer gets the shot as a message. A frame made up
// only keeps the clock of shots.
void Shoot(TPlayfield& field, TEnnemy& e, const TSprite& s, const TEnemyStep& step) {
    const TMunition* arme = e.Source->Arme;
    const TDateTime now = step.Time;
    if (arme == nullptr || field.LocalPlayer != field.Player1.get() ||
        static_cast<double>(MillisecondsBetween(e.LastShot, now)) / 1000.0 <= arme->Frequency) {
        return;
    }
    e.LastShot = now;
    if (!step.Live) {
        return;
    }
    auto ball = std::make_unique<TBalle>();
    ball->SpeedX = static_cast<float>(e.Movement->Direction * arme->VitInitX);
    ball->SpeedY = static_cast<float>(arme->VitInitY);
    ball->X = e.X + static_cast<float>((s.TopLeftX + s.BottomRightX) / 2);
    ball->Y = e.Y + static_cast<float>((s.TopLeftY + s.BottomRightY) / 2);
    ball->Targets = {false, true, true};
    ball->StartX = static_cast<std::int32_t>(ball->X);
    ball->StartY = static_cast<std::int32_t>(ball->Y);
    ball->Munition = e.Source->Arme;
    ball->LaunchTime = now;
    LaunchBall(field, std::move(ball));
}

// A flying enemy (CanFly with a vertical radius) keeps to the air: it goes up and down its track
// around HomeY at its movement's speed, turning at the track's ends and at any bound it would
// enter, and faces the first player so that its shots fly toward it.

void UpdateFlyingEnemy(TPlayfield& field, TEnnemy& e, const TEnemyStep& step) {
    if (e.Climb == 0) {
        e.Climb = -1;
    }
    const auto home = static_cast<float>(e.HomeY);
    const auto radius = static_cast<float>(e.Source->VertMovement);
    if (e.Y < home - radius) {
        e.Climb = 1;
    } else if (e.Y > home + radius) {
        e.Climb = -1;
    }
    if (const TPlayer* target = field.Player1.get();
        target != nullptr && e.Movement != nullptr && e.Movement->Sprite != nullptr) {
        const TCollisionBox box = CollisionBox(e.Movement->Sprite, e.X, e.Y);
        const TCollisionBox aim = CollisionBox(PlayerSprite(*target), target->X, target->Y);
        e.Walk = aim.Left + aim.Right > box.Left + box.Right ? 1 : -1;
    }
    ChooseDirection(e);
    ChooseMovement(e);
    if (e.Movement == nullptr || e.Movement->Sprite == nullptr) {
        return;
    }
    const TSprite& s = *e.Movement->Sprite;
    const float ny =
        e.Y + static_cast<float>(e.Movement->Speed) * step.Seconds * static_cast<float>(e.Climb);
    if (OverlapsBounds(CollisionBox(&s, e.X, ny))) {
        e.Climb = -e.Climb;
    } else {
        e.Y = ny;
    }
    if (e.Life > 0) {
        if (step.Live) {
            HurtTouchingPlayers(field, e, CollisionBox(&s, e.X, e.Y));
        }
        Shoot(field, e, s, step);
    }
}

void StepEnemy(TPlayfield& field, TEnnemy& e, const TEnemyStep& step) {
    if (Flies(*e.Source)) {
        UpdateFlyingEnemy(field, e, step);
        return;
    }
    ChooseDirection(e);
    ChooseMovement(e);
    if (e.Movement == nullptr || e.Movement->Sprite == nullptr) {
        return;
    }
    const TSprite& s = *e.Movement->Sprite;

    e.Y = static_cast<float>(GroundBelow(field, CollisionBox(&s, e.X, e.Y)) - s.BottomRightY);

    float nx =
        e.X + static_cast<float>(e.Movement->Speed) * step.Seconds * static_cast<float>(e.Walk);
    float ny = e.Y;
    // Up a slope of at most 45 degrees the enemy climbs; anything else ahead is a wall.
    const int dx = static_cast<std::int32_t>(nx) - static_cast<std::int32_t>(e.X);
    const TCollisionBox box = CollisionBox(&s, e.X, e.Y);
    if (const std::optional<int> rise = SlopeRise(box, dx)) {
        ny -= static_cast<float>(*rise);
    } else if (!AboveSlope(box, 1) || OverlapsBounds(CollisionBox(&s, nx, ny))) {
        // Down a slope the edge behind the enemy is no wall.
        StopAtWalls(e, s, nx, ny);
    }
    if (GroundAhead(e, s, nx, ny)) {
        e.X = nx;
        e.Y = ny;
    } else {
        e.Walk = -e.Walk;
    }

    if (e.Life > 0) {
        if (step.Live) {
            HurtTouchingPlayers(field, e, CollisionBox(&s, e.X, e.Y));
        }
        Shoot(field, e, s, step);
    }
}

// Makes up count of the frames the enemy slept through, each lasting an equal part of their
// time and ending at its share of it.
void MakeUpSleep(TPlayfield& field, TEnnemy& e, std::int32_t count) {
    const double seconds = e.SleptSeconds / e.SleptSteps;
    for (std::int32_t i = 0; i < count; ++i) {
        const TDateTime time = e.SleptFrom + std::llround(i * seconds * 1000.0);
        StepEnemy(field, e, {static_cast<float>(seconds), time, false});
    }
    e.SleptFrom += std::llround(count * seconds * 1000.0);
    e.SleptSteps -= count;
    e.SleptSeconds = seconds * e.SleptSteps;
}

} // namespace

bool HasEnemyMovement(const TEnnemy& enemy, int direction) {
    if (enemy.Source == nullptr) {
        return false;
    }
    for (const auto& movement : enemy.Source->Movements) {
        if (Fits(*movement, enemy, direction)) {
            return true;
        }
    }
    return false;
}

TMovement* FindEnemyMovement(const TEnnemy& enemy, int direction) {
    if (enemy.Source == nullptr) {
        return nullptr;
    }
    TMovement* slowest = nullptr;
    for (const auto& movement : enemy.Source->Movements) {
        if (Fits(*movement, enemy, direction) &&
            (slowest == nullptr || movement->Speed < slowest->Speed)) {
            slowest = movement.get();
        }
    }
    return slowest;
}

std::optional<TCollisionBox> EnemyBox(const TEnnemy& enemy) {
    if (enemy.Movement == nullptr || enemy.Movement->Sprite == nullptr) {
        return std::nullopt;
    }
    return CollisionBox(enemy.Movement->Sprite, enemy.X, enemy.Y);
}

void UpdateEnemy(TPlayfield& field, TEnnemy& e) {
    if (e.Source == nullptr) {
        return;
    }
    const TNearness nearness = NearnessOf(field, e);
    if (nearness == TNearness::Awake) {
        if (e.SleptSteps > 0) {
            MakeUpSleep(field, e, e.SleptSteps);
        }
        StepEnemy(field, e, {field.FrameSeconds, Now(), true});
        return;
    }
    if (e.SleptSteps == 0) {
        e.SleptFrom = Now();
        e.SleptSeconds = 0;
    }
    ++e.SleptSteps;
    e.SleptSeconds += field.FrameSeconds;
    if (nearness == TNearness::Approaching) {
        MakeUpSleep(field, e, std::min(e.SleptSteps, kStepsMadeUpPerFrame));
    }
}

bool GuardiansStand(TPlayfield& field) {
    for (const auto& enemy : field.Ennemies) {
        if (enemy->Guardian && enemy->Life > 0) {
            return true;
        }
    }
    return false;
}

const TEnnemy* GuardianInView(TPlayfield& field) {
    const TGameEnv& env = *GameEnv;
    const TCollisionBox screen{field.ScrollX, field.ScrollY, field.ScrollX + env.ScreenWidth,
                               field.ScrollY + env.ScreenHeight};
    for (const auto& enemy : field.Ennemies) {
        if (!enemy->Guardian || enemy->Life <= 0) {
            continue;
        }
        const std::optional<TCollisionBox> box = EnemyBox(*enemy);
        if (box && BoxesOverlap(*box, screen)) {
            return enemy.get();
        }
    }
    return nullptr;
}
