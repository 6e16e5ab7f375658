#include "game/simulation/PlayerPhysics.h"

#include "game/base/Animation.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Players.h"
#include "game/presentation/Sound.h"
#include "game/simulation/PlayerControl.h"
#include "game/state/LevelBounds.h"
#include "game/state/Levls.h"
#include "game/state/MovementChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Far enough for any box that overlaps the scenery by a frame's move or a change of sprite.
constexpr int kMaxWayOut = 256;
// The steepest ground a walking character follows: 45 degrees, with room for rounding.
constexpr float kWalkableSlope = 1.001f;
// How far beyond a move's end a contact may lie, for the rounding of its point.
constexpr float kContactSlack = 0.5f;

TCollisionBox Shifted(const TCollisionBox& box, int dx, int dy) {
    return TCollisionBox{box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
}

bool IsSlanted(const TSurfaceHit& ground) {
    return ground.Slope != 0.0f;
}

bool IsWalkable(const TSurfaceHit& ground) {
    return std::fabs(ground.Slope) <= kWalkableSlope;
}

bool SameRoundedDistance(float a, float b) {
    return std::round(static_cast<double>(a) * 1000.0) ==
           std::round(static_cast<double>(b) * 1000.0);
}

// Adds the sides of a contact at the best one's distance to it. A side contact that also has a
// top or bottom side counts as the top or bottom only; of two contacts on one side the one that
// stops the box sooner sets the coordinate.
void MergeContact(TContact& best, TContact contact) {
    if (contact.TopSide || contact.BottomSide) {
        contact.LeftSide = false;
        contact.RightSide = false;
    }
    if (contact.LeftSide) {
        best.X = best.LeftSide ? std::max(best.X, contact.X) : contact.X;
        best.LeftSide = true;
    }
    if (contact.RightSide) {
        best.X = best.RightSide ? std::min(best.X, contact.X) : contact.X;
        best.RightSide = true;
    }
    if (contact.TopSide) {
        best.Y = best.TopSide ? std::max(best.Y, contact.Y) : contact.Y;
        best.TopSide = true;
    }
    if (contact.BottomSide) {
        best.Y = best.BottomSide ? std::min(best.Y, contact.Y) : contact.Y;
        best.BottomSide = true;
    }
}

// A contact farther than the move is long lies beyond its end: the line through a corner meets
// a slanted edge far below the box.
bool WithinMove(const TContact& contact, const TCollisionBox& from, const TCollisionBox& to) {
    const float length =
        PointDistance(TPoint{from.Left, from.Top}, TPoint{to.Left, to.Top}) + kContactSlack;
    return contact.Hit && contact.Distance <= length;
}

// Only a side that leads the move can be stopped: a slanted edge touched by a trailing corner
// (a downhill slope under a box moving forward) holds nothing back.
TContact LeadingSides(TContact contact, const TCollisionBox& from, const TCollisionBox& to) {
    contact.LeftSide = contact.LeftSide && to.Left < from.Left;
    contact.RightSide = contact.RightSide && to.Left > from.Left;
    contact.TopSide = contact.TopSide && to.Top < from.Top;
    contact.BottomSide = contact.BottomSide && to.Top > from.Top;
    contact.Hit = contact.Hit &&
                  (contact.LeftSide || contact.RightSide || contact.TopSide || contact.BottomSide);
    return contact;
}

// The nearest contact of a move with the placed bounds, contacts at the same distance merged.
std::optional<TContact> NearestContact(const TCollisionBox& from, const TCollisionBox& to) {
    const TSweptBox sweep = BuildSweep(from, to);
    std::optional<TContact> best;
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = LeadingSides(SweepAgainstPlacement(sweep, placement), from, to);
        if (!contact.Hit) {
            continue;
        }
        if (!best || contact.Distance < best->Distance) {
            best = contact;
        } else if (SameRoundedDistance(contact.Distance, best->Distance)) {
            MergeContact(*best, contact);
        }
    }
    return best;
}

// The beam grows by twice the box width per second; true once it is as wide as the box.
bool GrowBeam(TPlayfield& field, TPlayer& p, float boxWidth) {
    p.BeamWidth += boxWidth * field.FrameSeconds * 2;
    if (p.BeamWidth >= boxWidth) {
        p.BeamWidth = boxWidth;
        return true;
    }
    return false;
}

// The beam shrinks by twice the box width per second; true once it is gone.
bool ShrinkBeam(TPlayfield& field, TPlayer& p, float boxWidth) {
    p.BeamWidth -= boxWidth * field.FrameSeconds * 2;
    if (p.BeamWidth <= 0) {
        p.BeamWidth = 0;
        return true;
    }
    return false;
}

// The teleport sequence. A phase that ends hands over to the next one within the same frame.
void TeleportStep(TPlayfield& field, TPlayer& p, const TSprite* s) {
    const int topLeftX = s != nullptr ? s->TopLeftX : 0;
    const int bottomRightX = s != nullptr ? s->BottomRightX : 0;
    const int bottomRightY = s != nullptr ? s->BottomRightY : 0;
    const auto boxWidth = static_cast<float>(bottomRightX - topLeftX);
    if (p.TeleportPhase == tpOpening && GrowBeam(field, p, boxWidth)) {
        p.TeleportPhase = tpSinking;
    }
    if (p.TeleportPhase == tpSinking) {
        p.Y += field.FrameSeconds * kTeleportSinkSpeed;
        if (static_cast<float>(p.BeamY) < p.Y) {
            p.TeleportPhase = tpClosing;
            p.X = static_cast<float>(p.TeleportDestX);
            p.Y = static_cast<float>(p.TeleportDestY - bottomRightY);
        }
    }
    if (p.TeleportPhase == tpClosing && ShrinkBeam(field, p, boxWidth)) {
        p.TeleportPhase = tpReopening;
        p.BeamY = static_cast<int>(p.Y) + bottomRightY;
        p.BeamX = static_cast<int>(p.X) + (bottomRightX + topLeftX) / 2;
    }
    if (p.TeleportPhase == tpReopening && GrowBeam(field, p, boxWidth)) {
        p.TeleportPhase = tpArriving;
    }
    if (p.TeleportPhase == tpArriving) {
        p.Y += field.FrameSeconds * kTeleportSinkSpeed;
        if (static_cast<float>(p.TeleportDestY) < p.Y) {
            p.TeleportPhase = tpFading;
        }
    }
    if (p.TeleportPhase == tpFading && ShrinkBeam(field, p, boxWidth)) {
        p.Teleporting = false;
    }
}

void UpdateHorizontalSpeed(TPlayfield& field, TPlayer& p, const TMovement& m) {
    const auto target = static_cast<float>(m.Speed * m.Direction);
    if (m.Increase < 0) {
        p.SpeedX = target;
    } else if (target > p.SpeedX) {
        p.SpeedX = std::min(p.SpeedX + static_cast<float>(m.Increase) * field.FrameSeconds, target);
    } else if (target < p.SpeedX) {
        p.SpeedX = std::max(p.SpeedX - static_cast<float>(m.Increase) * field.FrameSeconds, target);
    }
}

void UpdateVerticalState(TPlayer& p) {
    if (p.SpeedY > kFallingSpeed) {
        p.Rising = false;
        p.Falling = true;
    } else if (p.SpeedY == 0) {
        p.Rising = false;
        p.Falling = false;
    } else if (p.SpeedY < kRisingSpeed) {
        p.Rising = true;
        p.Falling = false;
    }
}

void RestartPlayers(TPlayfield& field) {
    if (field.NetworkGame) {
        for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
            if (player != nullptr) {
                RespawnPlayer(*player);
            }
        }
    } else if (field.LocalPlayer != nullptr) {
        RespawnPlayer(*field.LocalPlayer);
    }
    // Life bonuses used up since the level began come back.
    for (auto& layer : field.Layers) {
        for (auto& object : layer) {
            const auto index = static_cast<size_t>(object->EltIndex);
            if (index < Elements.size() && Elements[index]->LifeGiven > 0) {
                object->Active = true;
            }
        }
    }
}

// A character that walked off the ground from box drops onto the slope it walks down.
void FollowSlopeDown(TPlayer& p, const TCollisionBox& box) {
    const TSprite* s = p.Movement->Sprite;
    const TCollisionBox moved = CollisionBox(s, p.X, p.Y);
    if (StandsOnBounds(moved)) {
        return;
    }
    if (const std::optional<int> drop = SlopeDrop(box, moved)) {
        p.Y += static_cast<float>(*drop);
    }
}

} // namespace

TCollisionBox CollisionBox(const TSprite* sprite, float x, float y) {
    const auto left = static_cast<std::int32_t>(x);
    const auto top = static_cast<std::int32_t>(y);
    if (sprite == nullptr) {
        return TCollisionBox{left, top, left, top};
    }
    return TCollisionBox{left + sprite->TopLeftX, top + sprite->TopLeftY,
                         left + sprite->BottomRightX, top + sprite->BottomRightY};
}

TSprite* PlayerSprite(const TPlayer& player) {
    return player.Movement != nullptr ? player.Movement->Sprite : nullptr;
}

std::span<const TPoint> PlacedPoints(const TBoundPlacement& placement) {
    if (placement.Bound == nullptr) {
        return {};
    }
    // One buffer for every test: the points are moved into it without allocating once it has
    // grown to the largest shape.
    static TCollisionShape moved;
    const TCollisionShape& points = placement.Bound->Points;
    moved.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        moved[i] = TPoint{points[i].x + placement.X, points[i].y + placement.Y};
    }
    return moved;
}

TContact SweepAgainstPlacement(const TSweptBox& sweep, const TBoundPlacement& placement) {
    if (placement.Bound == nullptr) {
        return TContact{};
    }
    return SweepAgainstShape(sweep, PlacedPoints(placement));
}

bool OverlapsBounds(const TCollisionBox& box) {
    for (const TBoundPlacement& placement : ShapesNear(box)) {
        if (BoxOverlapsShape(box, PlacedPoints(placement))) {
            return true;
        }
    }
    return false;
}

std::optional<TPoint> WayOut(const TCollisionBox& box) {
    if (!OverlapsBounds(box)) {
        return std::nullopt;
    }
    constexpr std::array<TPoint, 4> kDirections = {TPoint{0, -1}, TPoint{0, 1}, TPoint{-1, 0},
                                                   TPoint{1, 0}};
    for (int distance = 1; distance <= kMaxWayOut; ++distance) {
        for (const TPoint direction : kDirections) {
            const TPoint shift{direction.x * distance, direction.y * distance};
            if (!OverlapsBounds(Shifted(box, shift.x, shift.y))) {
                return shift;
            }
        }
    }
    return std::nullopt;
}

std::optional<TSurfaceHit> GroundAt(float x, float fromY, float toY) {
    const auto column = static_cast<std::int32_t>(std::floor(x));
    const TCollisionBox extent{column - 1, static_cast<std::int32_t>(std::floor(fromY)) - 1,
                               column + 2, static_cast<std::int32_t>(std::ceil(toY)) + 1};
    std::optional<TSurfaceHit> best;
    for (const TBoundPlacement& placement : ShapesNear(extent)) {
        const std::optional<TSurfaceHit> hit = SurfaceBelow(PlacedPoints(placement), x, fromY);
        if (hit && hit->Y <= toY && (!best || hit->Y < best->Y)) {
            best = hit;
        }
    }
    return best;
}

std::optional<int> SlopeRise(const TCollisionBox& box, int dx) {
    if (dx == 0) {
        return std::nullopt;
    }
    const int reach = std::abs(dx) + 1;
    const auto bottom = static_cast<float>(box.Bottom);
    // The columns just inside the leading side, now and after the step, tell the ground's kind.
    const float lead = dx > 0 ? static_cast<float>(box.Right) - 0.5f : box.Left + 0.5f;
    const std::optional<TSurfaceHit> here = GroundAt(lead, bottom - reach, bottom + reach);
    const std::optional<TSurfaceHit> ahead = GroundAt(lead + dx, bottom - reach, bottom + reach);
    if (!ahead || !IsWalkable(*ahead) ||
        !(IsSlanted(*ahead) || (here && IsSlanted(*here) && IsWalkable(*here)))) {
        return std::nullopt;
    }
    // The box put down from the highest it may climb onto the ground at its new place.
    const TCollisionBox lifted = Shifted(box, dx, -reach);
    const std::optional<int> drop = DropOnto(lifted, reach);
    if (!drop) {
        return std::nullopt;
    }
    const int rise = reach - *drop;
    const TCollisionBox swept{std::min(box.Left, box.Left + dx), box.Top - rise,
                              std::max(box.Right, box.Right + dx), box.Bottom - rise};
    if (rise < 0 || OverlapsBounds(swept)) {
        return std::nullopt;
    }
    return rise;
}

std::optional<int> DropOnto(const TCollisionBox& box, int reach) {
    const auto bottom = static_cast<float>(box.Bottom);
    const TCollisionBox below{box.Left, box.Top, box.Right, box.Bottom + reach + 1};
    // The highest ground under the box's bottom edge lies under one of its ends or under a
    // corner of a shape between them.
    std::optional<float> ground;
    const auto consider = [&ground, bottom](std::span<const TPoint> points, float x) {
        const std::optional<TSurfaceHit> hit = SurfaceBelow(points, x, bottom);
        if (hit && (!ground || hit->Y < *ground)) {
            ground = hit->Y;
        }
    };
    for (const TBoundPlacement& placement : ShapesNear(below)) {
        const std::span<const TPoint> points = PlacedPoints(placement);
        consider(points, static_cast<float>(box.Left));
        consider(points, static_cast<float>(box.Right));
        for (const TPoint& point : points) {
            if (box.Left < point.x && point.x < box.Right) {
                consider(points, static_cast<float>(point.x));
            }
        }
    }
    if (!ground) {
        return std::nullopt;
    }
    const int drop = static_cast<int>(std::floor(*ground)) - box.Bottom;
    if (drop > reach || OverlapsBounds(Shifted(box, 0, drop))) {
        return std::nullopt;
    }
    return drop;
}

bool IsWalkableSlope(const TSurfaceHit& ground) {
    return IsSlanted(ground) && IsWalkable(ground);
}

bool AboveSlope(const TCollisionBox& box, int reach) {
    const auto bottom = static_cast<float>(box.Bottom);
    for (const float x : {box.Left + 0.5f, box.Right - 0.5f}) {
        const std::optional<TSurfaceHit> ground = GroundAt(x, bottom - 1, bottom + reach);
        if (ground && IsWalkableSlope(*ground)) {
            return true;
        }
    }
    return false;
}

std::optional<int> SlopeDrop(const TCollisionBox& from, const TCollisionBox& box) {
    const int dx = box.Left - from.Left;
    const int reach = std::abs(dx) + 1;
    if (dx == 0 || !(AboveSlope(from, reach) || AboveSlope(box, reach))) {
        return std::nullopt;
    }
    return DropOnto(box, reach);
}

bool StandsOnBounds(const TCollisionBox& box) {
    const TCollisionBox below = Shifted(box, 0, 1);
    const TSweptBox sweep = BuildSweep(box, below);
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = SweepAgainstPlacement(sweep, placement);
        if (WithinMove(contact, box, below) && contact.BottomSide) {
            return true;
        }
    }
    return false;
}

bool IsProtected(const TPlayer& player) {
    return player.Teleporting ||
           (player.Invulnerable && MillisecondsBetween(player.LastHit, Now()) <= kProtectionMs);
}

void MovePlayer(TPlayfield& field, TPlayer& p) {
    if (p.Movement == nullptr) {
        return;
    }
    const TSprite* s = p.Movement->Sprite;
    if (p.Teleporting) {
        TeleportStep(field, p, s);
        if (p.Teleporting && p.TeleportPhase != tpFading) {
            return;
        }
    }
    if (const std::optional<TPoint> out = WayOut(CollisionBox(s, p.X, p.Y))) {
        p.X = static_cast<float>(static_cast<std::int32_t>(p.X) + out->x);
        p.Y = static_cast<float>(static_cast<std::int32_t>(p.Y) + out->y);
    }
    UpdateHorizontalSpeed(field, p, *p.Movement);
    const TCollisionBox box = CollisionBox(s, p.X, p.Y);
    const bool grounded = StandsOnBounds(box);
    if (!grounded) {
        p.SpeedY = std::min(p.SpeedY + field.FrameSeconds * kGravity,
                            static_cast<float>(field.TerminalSpeed));
    } else if (p.SpeedY > 0) {
        // Standing on the ground ends a fall, even one whose landing the sweep missed.
        p.SpeedY = 0;
    }
    float nx = p.X + p.SpeedX * field.FrameSeconds;
    float ny = p.Y + p.SpeedY * field.FrameSeconds;
    const int topLeftX = s != nullptr ? s->TopLeftX : 0;
    const int topLeftY = s != nullptr ? s->TopLeftY : 0;
    const int bottomRightX = s != nullptr ? s->BottomRightX : 0;
    const int bottomRightY = s != nullptr ? s->BottomRightY : 0;
    // A character walking on the ground follows slopes of up to 45 degrees, up and down.
    const bool walking = grounded && !p.Rising && p.SpeedY >= 0;
    const int dx = static_cast<std::int32_t>(nx) - static_cast<std::int32_t>(p.X);
    if (walking) {
        if (const std::optional<int> rise = SlopeRise(box, dx)) {
            p.X = nx;
            p.Y = static_cast<float>(box.Bottom - *rise - bottomRightY);
            p.SpeedY = 0;
            UpdateVerticalState(p);
            FollowSlopeDown(p, box);
            return;
        }
    }
    for (int pass = 0; pass < kCollisionPasses; ++pass) {
        const std::optional<TContact> contact =
            NearestContact(CollisionBox(s, p.X, p.Y), CollisionBox(s, nx, ny));
        if (!contact) {
            UpdateVerticalState(p);
            p.X = nx;
            p.Y = ny;
            if (walking) {
                FollowSlopeDown(p, box);
            }
            return;
        }
        if (contact->LeftSide) {
            nx = static_cast<float>(contact->X - topLeftX);
            p.SpeedX = std::max(p.SpeedX, 0.0f);
        }
        if (contact->RightSide) {
            nx = static_cast<float>(contact->X - bottomRightX);
            p.SpeedX = std::min(p.SpeedX, 0.0f);
        }
        if (contact->TopSide) {
            ny = static_cast<float>(contact->Y - topLeftY);
            p.SpeedY = std::max(p.SpeedY, 0.0f);
        }
        if (contact->BottomSide) {
            ny = static_cast<float>(contact->Y - bottomRightY);
            p.SpeedY = std::min(p.SpeedY, 0.0f);
            p.Rising = false;
        }
    }
    // Every pass met the scenery. Where the last pass put the box is free, it goes there (a box
    // that slides into the corner between a slope and the edge beside it); otherwise it is held
    // in place by the scenery, and no speed builds up while the player cannot move.
    if (!OverlapsBounds(CollisionBox(s, nx, ny))) {
        UpdateVerticalState(p);
        p.X = nx;
        p.Y = ny;
        return;
    }
    p.SpeedY = 0;
}

void DamagePlayer(TPlayer& player, int amount) {
    if (player.Life <= 0 || amount <= 0 || IsProtected(player)) {
        return;
    }
    player.Life = std::max(player.Life - amount, 0);
    player.Invulnerable = true;
    player.LastHit = Now();
    int sound = csLifeLost;
    if (player.Life == 0) {
        player.DeathTime = player.LastHit;
        player.Invulnerable = false;
        sound = csDeath;
    }
    if (player.Source) {
        PlaySample(player.Source->Sounds[static_cast<size_t>(sound)]);
    }
}

void FallBelowLevel(TPlayfield& field, TPlayer& player) {
    if (player.Life <= 0 ||
        CollisionBox(PlayerSprite(player), player.X, player.Y).Top <= field.LevelHeight) {
        return;
    }
    player.Invulnerable = false; // no protection under the level
    DamagePlayer(player, player.Life);
}

void RespawnPlayer(TPlayer& player) {
    player.X = static_cast<float>(player.RespawnX);
    player.Y = static_cast<float>(player.RespawnY);
    player.SpeedX = 0;
    player.SpeedY = 0;
    player.Rising = false;
    player.Falling = false;
    player.MayJumpLate = false;
    player.JumpPressPending = false;
    player.JumpMayBeCut = false;
    if (player.Source) {
        player.Life = player.Source->Life;
    }
    FirstMovement(player);
    RestartAnimation(PlayerSprite(player));
    player.Invulnerable = false;
}

void HandleLostLife(TPlayfield& field) {
    TPlayer* player = field.LocalPlayer;
    if (player == nullptr || player->Life > 0) {
        return;
    }
    if (!player->DeathCounted) {
        player->DeathCounted = true;
        --player->Lives;
    }
    const bool delayOver = MillisecondsBetween(player->DeathTime, Now()) > kRestartDelayMs;
    if (player->Lives >= 0) {
        player->LivesShown = player->Lives;
        if (delayOver) {
            player->DeathCounted = false;
            RestartPlayers(field);
        }
    } else if (delayOver && !field.GameOverRequested) {
        field.GameOverRequested = true;
        if (field.HasMusic && field.Music) {
            StopStream(field.Music.get());
        }
    }
}
