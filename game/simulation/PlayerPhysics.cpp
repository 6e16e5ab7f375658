#include "game/simulation/PlayerPhysics.h"

#include "game/base/Animation.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/simulation/PlayerControl.h"
#include "game/state/Levls.h"
#include "game/state/MovementChoice.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kBeamPictureWidth = 399;
constexpr int kBeamHeight = 6;

struct TFrameRect {
    int SrcX = 0;
    int SrcY = 0;
};

// Where the sprite's current frame lies in its picture; nothing when the sprite has no frames or
// its picture holds no whole frame per row.
std::optional<TFrameRect> CurrentFrameRect(const TSprite& s) {
    const int step = s.FrameWidth + s.FrameSep;
    if (s.FramesCount < 1 || step <= 0 || s.PictureWidth / step < 1) {
        return std::nullopt;
    }
    const TFrameOrigin origin =
        FrameOrigin(s.CurrentFrame, s.PictureWidth, s.FrameWidth, s.FrameHeight, s.FrameSep);
    return TFrameRect{origin.X, origin.Y};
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

// The nearest contact of a move with the placed bounds, contacts at the same distance merged.
std::optional<TContact> NearestContact(const TCollisionBox& from, const TCollisionBox& to) {
    const TSweptBox sweep = BuildSweep(from, to);
    std::optional<TContact> best;
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = SweepAgainstPlacement(sweep, placement);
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
bool GrowBeam(TPlayer& p, float boxWidth) {
    p.BeamWidth += boxWidth * FrameSeconds * 2;
    if (p.BeamWidth >= boxWidth) {
        p.BeamWidth = boxWidth;
        return true;
    }
    return false;
}

// The beam shrinks by twice the box width per second; true once it is gone.
bool ShrinkBeam(TPlayer& p, float boxWidth) {
    p.BeamWidth -= boxWidth * FrameSeconds * 2;
    if (p.BeamWidth <= 0) {
        p.BeamWidth = 0;
        return true;
    }
    return false;
}

// The teleport sequence. A phase that ends hands over to the next one within the same frame.
void TeleportStep(TPlayer& p, const TSprite* s) {
    const int topLeftX = s != nullptr ? s->TopLeftX : 0;
    const int bottomRightX = s != nullptr ? s->BottomRightX : 0;
    const int bottomRightY = s != nullptr ? s->BottomRightY : 0;
    const auto boxWidth = static_cast<float>(bottomRightX - topLeftX);
    if (p.TeleportPhase == tpOpening && GrowBeam(p, boxWidth)) {
        p.TeleportPhase = tpSinking;
    }
    if (p.TeleportPhase == tpSinking) {
        p.Y += FrameSeconds * kTeleportSinkSpeed;
        if (static_cast<float>(p.BeamY) < p.Y) {
            p.TeleportPhase = tpClosing;
            p.X = static_cast<float>(p.TeleportDestX);
            p.Y = static_cast<float>(p.TeleportDestY - bottomRightY);
        }
    }
    if (p.TeleportPhase == tpClosing && ShrinkBeam(p, boxWidth)) {
        p.TeleportPhase = tpReopening;
        p.BeamY = static_cast<int>(p.Y) + bottomRightY;
        p.BeamX = static_cast<int>(p.X) + (bottomRightX + topLeftX) / 2;
    }
    if (p.TeleportPhase == tpReopening && GrowBeam(p, boxWidth)) {
        p.TeleportPhase = tpArriving;
    }
    if (p.TeleportPhase == tpArriving) {
        p.Y += FrameSeconds * kTeleportSinkSpeed;
        if (static_cast<float>(p.TeleportDestY) < p.Y) {
            p.TeleportPhase = tpFading;
        }
    }
    if (p.TeleportPhase == tpFading && ShrinkBeam(p, boxWidth)) {
        p.Teleporting = false;
    }
}

void UpdateHorizontalSpeed(TPlayer& p, const TMovement& m) {
    const auto target = static_cast<float>(m.Speed * m.Direction);
    if (m.Increase < 0) {
        p.SpeedX = target;
    } else if (target > p.SpeedX) {
        p.SpeedX = std::min(p.SpeedX + static_cast<float>(m.Increase) * FrameSeconds, target);
    } else if (target < p.SpeedX) {
        p.SpeedX = std::max(p.SpeedX - static_cast<float>(m.Increase) * FrameSeconds, target);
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

// The sprite shown instead of the movement's own while the speed still runs against the
// movement's direction: the skid movement that faces against the speed, when there is one.
TSprite* SkidSprite(const TPlayer& p) {
    const int direction = p.Movement->Direction;
    const bool against = (p.SpeedX > 0 && direction < 0) || (p.SpeedX < 0 && direction > 0) ||
                         (p.SpeedX != 0 && direction == 0);
    if (!against) {
        return nullptr;
    }
    const int skidDirection = p.SpeedX > 0 ? -1 : 1;
    int posture = psOnGround;
    if (p.Rising) {
        posture = psJumping;
    }
    if (p.Falling) {
        posture = psFalling;
    }
    if (!HasMovement(p, skidDirection, scNormal, true, posture)) {
        return nullptr;
    }
    return FindMovement(p, skidDirection, scNormal, true, posture)->Sprite;
}

void DrawBeamOf(const TPlayer& p) {
    const TGameEnv& env = *GameEnv;
    if (env.Teleporter) {
        DrawBeam(*env.Teleporter, TPoint{p.BeamX - env.ScrollX, p.BeamY - env.ScrollY},
                 static_cast<int>(p.BeamWidth));
    }
}

void DrawTeleporting(const TPlayer& p, TSprite* sprite, int x, int y) {
    const int split = p.BeamY - static_cast<int>(p.Y);
    switch (p.TeleportPhase) {
    case tpOpening:
    case tpFading:
        if (sprite != nullptr) {
            DrawSprite(*sprite, x, y);
        }
        DrawBeamOf(p);
        break;
    case tpSinking:
    case tpArriving:
        DrawBeamOf(p);
        if (sprite != nullptr) {
            DrawSpritePart(*sprite, p.TeleportPhase == tpSinking ? spAbove : spBelow, x, y, split);
        }
        break;
    default:
        DrawBeamOf(p);
        break;
    }
}

void RestartPlayers() {
    TGameEnv& env = *GameEnv;
    if (env.NetworkGame) {
        for (TPlayer* player : {env.Player1.get(), env.Player2.get()}) {
            if (player != nullptr) {
                RespawnPlayer(*player);
            }
        }
    } else if (env.LocalPlayer != nullptr) {
        RespawnPlayer(*env.LocalPlayer);
    }
    // Life bonuses used up since the level began come back.
    for (auto& layer : Layers) {
        for (auto& object : layer) {
            const auto index = static_cast<size_t>(object->EltIndex);
            if (index < Elements.size() && Elements[index]->LifeGiven > 0) {
                object->Active = true;
            }
        }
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

TContact SweepAgainstPlacement(const TSweptBox& sweep, const TBoundPlacement& placement) {
    if (placement.Bound == nullptr) {
        return TContact{};
    }
    // One buffer for every test: the points are moved into it without allocating once it has
    // grown to the largest shape.
    static TCollisionShape moved;
    const TCollisionShape& points = placement.Bound->Points;
    moved.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        moved[i] = TPoint{points[i].x + placement.X, points[i].y + placement.Y};
    }
    return SweepAgainstShape(sweep, moved);
}

bool StandsOnBounds(const TCollisionBox& box) {
    const TSweptBox sweep =
        BuildSweep(box, TCollisionBox{box.Left, box.Top + 1, box.Right, box.Bottom + 1});
    for (const TBoundPlacement& placement : ShapesNear(sweep.Extent)) {
        const TContact contact = SweepAgainstPlacement(sweep, placement);
        if (contact.Hit && contact.BottomSide) {
            return true;
        }
    }
    return false;
}

bool IsProtected(const TPlayer& player) {
    return player.Invulnerable && MillisecondsBetween(player.LastHit, Now()) <= kProtectionMs;
}

void DrawSprite(TSprite& sprite, int x, int y) {
    if (!CurrentFrameRect(sprite)) {
        return;
    }
    sprite.CurrentFrame = AdvanceAnimation(sprite.AnimStart, sprite.FPS, sprite.FramesCount, Now());
    const TFrameRect frame = *CurrentFrameRect(sprite);
    BlitSurface(sprite.Surface, x, y, frame.SrcX, frame.SrcY, sprite.FrameWidth, sprite.FrameHeight,
                sprite.Transparent);
}

void DrawSpritePart(const TSprite& sprite, int mode, int x, int y, int split) {
    const std::optional<TFrameRect> frame = CurrentFrameRect(sprite);
    if (!frame) {
        return;
    }
    split = std::clamp(split, 0, sprite.FrameHeight);
    if (mode == spAbove) {
        BlitSurface(sprite.Surface, x, y, frame->SrcX, frame->SrcY, sprite.FrameWidth, split,
                    sprite.Transparent);
    } else if (mode == spBelow) {
        BlitSurface(sprite.Surface, x, y + split, frame->SrcX, frame->SrcY + split,
                    sprite.FrameWidth, sprite.FrameHeight - split, sprite.Transparent);
    }
}

void MovePlayer(TPlayer& p) {
    if (p.Movement == nullptr) {
        return;
    }
    const TSprite* s = p.Movement->Sprite;
    if (p.Teleporting) {
        TeleportStep(p, s);
        if (p.Teleporting && p.TeleportPhase != tpFading) {
            return;
        }
    }
    UpdateHorizontalSpeed(p, *p.Movement);
    if (!StandsOnBounds(CollisionBox(s, p.X, p.Y))) {
        p.SpeedY += FrameSeconds * kGravity;
    }
    float nx = p.X + p.SpeedX * FrameSeconds;
    float ny = p.Y + p.SpeedY * FrameSeconds;
    const int topLeftX = s != nullptr ? s->TopLeftX : 0;
    const int topLeftY = s != nullptr ? s->TopLeftY : 0;
    const int bottomRightX = s != nullptr ? s->BottomRightX : 0;
    const int bottomRightY = s != nullptr ? s->BottomRightY : 0;
    for (int pass = 0; pass < kCollisionPasses; ++pass) {
        const std::optional<TContact> contact =
            NearestContact(CollisionBox(s, p.X, p.Y), CollisionBox(s, nx, ny));
        if (!contact) {
            UpdateVerticalState(p);
            p.X = nx;
            p.Y = ny;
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
}

void DrawPlayer(TPlayer& p) {
    const TGameEnv& env = *GameEnv;
    TSprite* sprite = PlayerSprite(p);
    const int x = static_cast<int>(p.X) - env.ScrollX;
    const int y = static_cast<int>(p.Y) - env.ScrollY;
    if (p.Teleporting) {
        DrawTeleporting(p, sprite, x, y);
        return;
    }
    bool visible = true;
    if (p.Invulnerable) {
        const std::int64_t ms = MillisecondsBetween(p.LastHit, Now());
        if (ms <= kProtectionMs) {
            visible = p.BlinkPhase && ms != kProtectionMs;
        }
    }
    if (&p == env.LocalPlayer && p.Movement != nullptr) {
        if (TSprite* skid = SkidSprite(p); skid != nullptr) {
            sprite = skid;
        }
    }
    if (visible && sprite != nullptr) {
        DrawSprite(*sprite, x, y);
    }
    p.BlinkPhase = !p.BlinkPhase;
}

void DrawPlayers() {
    const TGameEnv& env = *GameEnv;
    if (env.NetworkGame) {
        for (TPlayer* player : {env.Player1.get(), env.Player2.get()}) {
            if (player != nullptr) {
                DrawPlayer(*player);
            }
        }
    } else if (env.LocalPlayer != nullptr) {
        DrawPlayer(*env.LocalPlayer);
    }
}

void DrawBeam(const TTeleporter& teleporter, TPoint centre, int width) {
    const int a = (width + 10) / 2;
    BlitSurface(teleporter.Picture, centre.x - a, centre.y - 3, 0, 0, a, kBeamHeight, true);
    BlitSurface(teleporter.Picture, centre.x, centre.y - 3, kBeamPictureWidth - a, 0, a,
                kBeamHeight, true);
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

void RespawnPlayer(TPlayer& player) {
    player.X = static_cast<float>(player.RespawnX);
    player.Y = static_cast<float>(player.RespawnY);
    player.SpeedX = 0;
    player.SpeedY = 0;
    player.Rising = false;
    player.Falling = false;
    if (player.Source) {
        player.Life = player.Source->Life;
    }
    FirstMovement(player);
    RestartAnimation(PlayerSprite(player));
    player.Invulnerable = false;
}

void HandleLostLife() {
    TGameEnv& env = *GameEnv;
    TPlayer* player = env.LocalPlayer;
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
            RestartPlayers();
        }
    } else if (delayOver && !GameOverRequested) {
        GameOverRequested = true;
        if (env.HasMusic && env.Music) {
            StopStream(env.Music.get());
        }
    }
}
