#include "game/simulation/Projectiles.h"

#include "game/base/Divers.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/presentation/Sound.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/EnemyBuckets.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/PlayerPhysics.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

enum class THitKind { None, Bound, Enemy, Player };

// The nearest contact of one projectile's move, and what it touched.
struct TNearestHit {
    TContact Contact;
    THitKind Kind = THitKind::None;
    size_t EnemyIndex = 0;
    TPlayer* Player = nullptr;
};

std::int32_t LocalNumber(TPlayfield& field) {
    return field.LocalPlayer != nullptr ? field.LocalPlayer->Number : 1;
}

double SecondsSince(TDateTime time) {
    return static_cast<double>(MillisecondsBetween(time, Now())) / 1000.0;
}

// The munition's collision rectangle for a projectile at (x, y).
TCollisionBox BallBox(const TMunition& m, float x, float y) {
    const auto ix = static_cast<std::int32_t>(x);
    const auto iy = static_cast<std::int32_t>(y);
    return TCollisionBox{ix + m.ConsistantLeft, iy + m.ConsistantTop, ix + m.ConsistantRight,
                         iy + m.ConsistantBottom};
}

// A box as a four-point shape: top-left, top-right, bottom-right, bottom-left.
std::array<TPoint, 4> Corners(const TCollisionBox& box) {
    return {TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top}, TPoint{box.Right, box.Bottom},
            TPoint{box.Left, box.Bottom}};
}

// How far (x, y) lies from the launch point.
double DistanceFromStart(const TBalle& ball, float x, float y) {
    return std::hypot(static_cast<double>(x) - ball.StartX, static_cast<double>(y) - ball.StartY);
}

bool OutOfRange(const TBalle& ball, float x, float y) {
    const std::int32_t range = ball.Munition->Range;
    return range >= 1 && DistanceFromStart(ball, x, y) > range;
}

// The players a projectile may hit: player 1, and player 2 in a network game, each when its
// target flag is set and it has a sprite (and so a box).
std::array<TPlayer*, 2> TargetPlayers(TPlayfield& field, const TBalle& ball) {
    std::array<TPlayer*, 2> players{};
    if (ball.Targets[1] && field.Player1 && PlayerSprite(*field.Player1) != nullptr) {
        players[0] = field.Player1.get();
    }
    if (field.NetworkGame && ball.Targets[2] && field.Player2 &&
        PlayerSprite(*field.Player2) != nullptr) {
        players[1] = field.Player2.get();
    }
    return players;
}

bool KeepIfNearer(TNearestHit& nearest, const TContact& contact, THitKind kind) {
    if (!contact.Hit ||
        (nearest.Kind != THitKind::None && !(contact.Distance < nearest.Contact.Distance))) {
        return false;
    }
    nearest.Contact = contact;
    nearest.Kind = kind;
    return true;
}

// The nearest contact over the placed bounds, the living enemies (for shots that hit enemies)
// and the players it targets; of two at the same distance the first found stays. Only the
// enemies near the move are tested, in list order: the others cannot be touched.
TNearestHit NearestHit(TPlayfield& field, const TBalle& ball, const TSweptBox& sweep) {
    TNearestHit nearest;
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        KeepIfNearer(nearest, SweepAgainstPlacement(sweep, placement), THitKind::Bound);
    }
    if (ball.Targets[0]) {
        const auto& enemies = field.Ennemies;
        for (const std::uint32_t i : EnemiesNear(sweep.Extent)) {
            const std::optional<TCollisionBox> box = EnemyBox(*enemies[i]);
            if (enemies[i]->Life <= 0 || !box) {
                continue;
            }
            if (KeepIfNearer(nearest, SweepAgainstShape(sweep, Corners(*box)), THitKind::Enemy)) {
                nearest.EnemyIndex = i;
            }
        }
    }
    for (TPlayer* player : TargetPlayers(field, ball)) {
        if (player == nullptr) {
            continue;
        }
        const TCollisionBox box = CollisionBox(PlayerSprite(*player), player->X, player->Y);
        if (KeepIfNearer(nearest, SweepAgainstShape(sweep, Corners(box)), THitKind::Player)) {
            nearest.Player = player;
        }
    }
    return nearest;
}

// Whether a shot of munition m hurts an enemy of this description; on an armoured one, blasts
// and light shots glance off the shell.
bool ShotHurts(const TSrcEnnemy& source, const TMunition& m) {
    return !IsArmoured(source) || (m.OnCollision != ocExplode && m.Damage >= kArmourPiercingDamage);
}

// A solo player scores for every enemy its shots defeat, worth as much as a coin.
constexpr std::int32_t kDefeatedEnemyScore = 1;

void Wound(TPlayfield& field, TEnnemy& enemy, std::int32_t damage) {
    const bool wasAlive = enemy.Life > 0;
    enemy.Life -= damage;
    TPlayer* scorer = field.LocalPlayer;
    if (wasAlive && enemy.Life < 1 && !field.NetworkGame && scorer != nullptr) {
        scorer->Score = AddClamped(scorer->Score, kDefeatedEnemyScore);
    }
}

void HitEnemy(TPlayfield& field, size_t index, const TMunition& m) {
    TEnnemy& enemy = *field.Ennemies[index];
    Wound(field, enemy, m.Damage);
    if (field.NetworkGame && NetworkHooks.SendEnemyLife) {
        NetworkHooks.SendEnemyLife(static_cast<int>(index), enemy.Life);
    }
    PlaySampleAtFullVolume(enemy.Source->Sounds[enemy.Life < 1 ? csDeath : csLifeLost]);
}

// Vertical bounces keep 4/5 of 4/5 of the speed, each step a division by 5 then a
// multiplication by 4; horizontal ones keep all of it. Both lose RSLose.
void Bounce(TBalle& b, const TContact& c, float loss) {
    if (c.RightSide && b.SpeedX > 0) {
        b.SpeedX = -b.SpeedX + loss;
        if (b.SpeedX > 0) {
            b.SpeedX = 0;
        }
    } else if (c.LeftSide && b.SpeedX < 0) {
        b.SpeedX = -b.SpeedX - loss;
        if (b.SpeedX < 0) {
            b.SpeedX = 0;
        }
    }
    if (c.TopSide && b.SpeedY < 0) {
        const float v = -b.SpeedY / 5 * 4;
        b.SpeedY = v / 5 * 4 - loss;
        if (b.SpeedY < 0) {
            b.SpeedY = 0;
        }
    } else if (c.BottomSide && b.SpeedY > 0) {
        const float v = -b.SpeedY / 5 * 4;
        b.SpeedY = v / 5 * 4 + loss;
        if (b.SpeedY > 0) {
            b.SpeedY = 0;
        }
    }
}

// Damages what the projectile's box overlaps before this frame's move: the players it targets
// and, for shots that hit enemies, every enemy that explosions hurt (dead ones included).
void Explode(TPlayfield& field, const TBalle& b) {
    const TMunition& m = *b.Munition;
    PlaySample(m.SndOnExplosion);
    const TCollisionBox blast = BallBox(m, b.X, b.Y);
    for (TPlayer* player : TargetPlayers(field, b)) {
        if (player != nullptr &&
            BoxesOverlap(CollisionBox(PlayerSprite(*player), player->X, player->Y), blast)) {
            DamagePlayer(*player, m.Damage);
        }
    }
    if (!b.Targets[0]) {
        return;
    }
    for (const auto& enemy : field.Ennemies) {
        const std::optional<TCollisionBox> box = EnemyBox(*enemy);
        if (!IsArmoured(*enemy->Source) && box && BoxesOverlap(*box, blast)) {
            Wound(field, *enemy, m.Damage);
        }
    }
}

// A contact with a bound (or with an enemy whose shell the shot cannot pierce, or any enemy
// on the second player's machine): snap to it, then
// end, bounce, explode, stop or vanish. Returns false when the projectile was removed.
bool HitObstacle(TPlayfield& field, TBalls& balls, TBalle& b, const TContact& c, float nx,
                 float ny) {
    const TMunition& m = *b.Munition;
    if (c.RightSide) {
        nx = static_cast<float>(c.X - m.ConsistantRight);
    } else if (c.LeftSide) {
        nx = static_cast<float>(c.X - m.ConsistantLeft);
    }
    if (c.TopSide) {
        ny = static_cast<float>(c.Y - m.ConsistantTop);
    } else if (c.BottomSide) {
        ny = static_cast<float>(c.Y - m.ConsistantBottom);
    }
    if (SecondsSince(b.LaunchTime) > m.Delay || OutOfRange(b, nx, ny)) {
        RemoveBall(balls, &b);
        return false;
    }
    switch (m.OnCollision) {
    case ocRebound:
        Bounce(b, c, static_cast<float>(m.RSLose));
        PlaySample(m.SndOnRebounce);
        break;
    case ocExplode:
        b.SpeedX = 0;
        b.SpeedY = 0;
        Explode(field, b);
        RemoveBall(balls, &b);
        return false;
    case ocStop:
        b.SpeedX = 0;
        b.SpeedY = 0;
        break;
    case ocDisappear:
        RemoveBall(balls, &b);
        return false;
    }
    b.X = nx;
    b.Y = ny;
    return true;
}

// Moves one projectile; returns false when it was removed.
bool MoveBall(TPlayfield& field, TBalls& balls, TBalle& b) {
    const TMunition& m = *b.Munition;
    if (m.UsesGravity) {
        b.SpeedY += field.FrameSeconds * 1000 * static_cast<float>(m.Weight) / 1.5f;
    }
    const float nx = b.X + b.SpeedX * field.FrameSeconds;
    const float ny = b.Y + b.SpeedY * field.FrameSeconds;
    const TNearestHit hit =
        NearestHit(field, b, BuildSweep(BallBox(m, b.X, b.Y), BallBox(m, nx, ny)));
    switch (hit.Kind) {
    case THitKind::None:
        b.X = nx;
        b.Y = ny;
        return true;
    case THitKind::Player:
        DamagePlayer(*hit.Player, m.Damage);
        RemoveBall(balls, &b);
        return false;
    case THitKind::Enemy:
        if (LocalNumber(field) == 1 && ShotHurts(*field.Ennemies[hit.EnemyIndex]->Source, m)) {
            HitEnemy(field, hit.EnemyIndex, m);
            RemoveBall(balls, &b);
            return false;
        }
        return HitObstacle(field, balls, b, hit.Contact, nx, ny);
    case THitKind::Bound:
        return HitObstacle(field, balls, b, hit.Contact, nx, ny);
    }
    return true;
}

} // namespace

TBalls& LevelBalls(TPlayfield& field) {
    if (!field.Balls) {
        field.Balls = std::make_unique<TBalls>();
    }
    return *field.Balls;
}

TBalle* AddBall(TBalls& balls, std::unique_ptr<TBalle> ball) {
    balls.List.push_front(std::move(ball));
    TBalle* added = balls.List.front().get();
    added->ListNode = balls.List.begin();
    return added;
}

void RemoveBall(TBalls& balls, TBalle* ball) {
    balls.List.erase(ball->ListNode);
}

std::int32_t NextBallId(TPlayfield& field, TBalls& balls) {
    const std::int32_t id = balls.NextId;
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (balls.NextId >= kLargest - 1) {
        balls.NextId = std::numeric_limits<std::int32_t>::min();
    } else {
        ++balls.NextId;
    }
    if (balls.NextId % 2 != LocalNumber(field) % 2) {
        ++balls.NextId;
    }
    return id;
}

void LaunchBall(TPlayfield& field, std::unique_ptr<TBalle> ball) {
    TBalls& balls = LevelBalls(field);
    const TBalle* shot = AddBall(balls, std::move(ball));
    PlaySample(shot->Munition->SndOnShoot);
    if (field.NetworkGame) {
        const std::int32_t id = NextBallId(field, balls);
        if (NetworkHooks.SendProjectile) {
            NetworkHooks.SendProjectile(*shot, id);
        }
    }
}

void FirePlayerWeapon(TPlayfield& field, TPlayer& p) {
    if (p.WeaponIndex < 0 || static_cast<size_t>(p.WeaponIndex) >= p.Weapons.size()) {
        return;
    }
    TWeaponSlot& slot = p.Weapons[static_cast<size_t>(p.WeaponIndex)];
    TMunition* m = slot.Munition;
    if (m == nullptr || SecondsSince(p.LastShot) <= m->Frequency || slot.Count <= 0) {
        return;
    }
    p.LastShot = Now();
    --slot.Count;
    const std::int32_t d = p.Facing != 0 ? p.Facing : 1;
    const TSprite* s = PlayerSprite(p);
    auto ball = std::make_unique<TBalle>();
    ball->SpeedX = static_cast<float>(static_cast<std::int32_t>(p.SpeedX) + d * m->VitInitX);
    ball->SpeedY = static_cast<float>(static_cast<std::int32_t>(p.SpeedY) + m->VitInitY);
    ball->X = p.X + static_cast<float>(s ? (s->TopLeftX + s->BottomRightX) / 2 : 0);
    ball->Y = p.Y + static_cast<float>(s ? (s->TopLeftY + s->BottomRightY) / 2 : 0);
    ball->Targets = {true, false, false};
    ball->StartX = static_cast<std::int32_t>(ball->X);
    ball->StartY = static_cast<std::int32_t>(ball->Y);
    ball->Munition = m;
    ball->LaunchTime = p.LastShot;
    LaunchBall(field, std::move(ball));
}

void UpdateProjectiles(TPlayfield& field) {
    if (!field.Balls) {
        return;
    }
    TBalls& balls = *field.Balls;
    if (!balls.List.empty()) {
        BuildEnemyBuckets(field); // the enemies have moved; nothing moves them until the next frame
    }
    for (auto node = balls.List.begin(); node != balls.List.end();) {
        TBalle& ball = **node;
        ++node; // taken before the current projectile may be removed
        if (ball.Munition == nullptr) {
            RemoveBall(balls, &ball);
            continue;
        }
        // A projectile that has flown beyond its range by the end of its move is gone.
        if (MoveBall(field, balls, ball) && OutOfRange(ball, ball.X, ball.Y)) {
            RemoveBall(balls, &ball);
        }
    }
}
