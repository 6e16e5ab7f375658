/*
 * Draws the level from back to front: the background at its parallax offset, then layers 4 down to
 * 1. Enemies and projectiles go in just before layer 3 and players just before layer 2, so the
 * lower-numbered layers cover them. Names come last in a network game. Level positions become
 * screen positions by subtracting ScrollX and ScrollY. Drawing also advances animations from
 * Now(), storing the frame in each sprite's or object's CurrentFrame. The second player is drawn
 * from the recoloured copies made by SecondPlayerSurface.
 */
#include "game/drawing/WorldDrawing.h"

#include "game/base/Animation.h"
#include "game/base/GameConstants.h"
#include "game/content/Elts.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/content/Sprites.h"
#include "game/drawing/PlayerLook.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/WobFonts.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/GlobalVar.h"
#include "game/state/MovementChoice.h"
#include "game/state/ObjectIndex.h"
#include "game/state/WobObject.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// DrawBeam takes the beam's right half from this end of the teleporter picture.
constexpr int kBeamPictureWidth = 399;
constexpr int kBeamHeight = 6;
constexpr std::int64_t kBlinksPerSecond = 8; // while protected after a hit
constexpr int kNameGap = 2;                  // between a player's name and its head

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

// The sprite shown instead of the movement's own while the speed still runs against the
// movement's direction: the skid movement that faces against the speed, when there is one.
TSprite* SkidSprite(const TPlayer& p) {
    const int direction = p.Movement->Direction;
    // A movement with no direction also counts as against any non-zero speed.
    const bool against = (p.SpeedX > 0 && direction < 0) || (p.SpeedX < 0 && direction > 0) ||
                         (p.SpeedX != 0 && direction == 0);
    if (!against) {
        return nullptr;
    }
    // The skid faces against the speed: moving right (SpeedX > 0) looks for the movement with
    // direction -1.
    const int skidDirection = p.SpeedX > 0 ? -1 : 1;
    int posture = psOnGround;
    if (p.Rising) {
        posture = psJumping;
    }
    // When both flags are set, Falling wins over Rising.
    if (p.Falling) {
        posture = psFalling;
    }
    // HasMovement is checked first because FindMovement's result is dereferenced at once.
    if (!HasMovement(p, skidDirection, scNormal, true, posture)) {
        return nullptr;
    }
    return FindMovement(p, skidDirection, scNormal, true, posture)->Sprite;
}

void DrawBeamOf(TPlayfield& field, const TPlayer& p) {
    if (field.Teleporter) {
        // The beam's centre is held in level coordinates and moved to the screen here; without a
        // teleporter nothing is drawn.
        DrawBeam(*field.Teleporter, TPoint{p.BeamX - field.ScrollX, p.BeamY - field.ScrollY},
                 static_cast<int>(p.BeamWidth));
    }
}

void DrawTeleporting(TPlayfield& field, const TPlayer& p, TSprite* sprite, TWobSurface* look, int x,
                     int y) {
    // split is the beam's row inside the sprite, counted from the sprite's top: a beam at 130 on a
    // player at 100 gives 30.
    const int split = p.BeamY - static_cast<int>(p.Y);
    // While opening or fading, the whole sprite is drawn and the beam over it. While sinking, only
    // the rows above the beam are drawn over the beam; while arriving, only the rows below it. In
    // any other phase only the beam shows.
    switch (p.TeleportPhase) {
    case tpOpening:
    case tpFading:
        if (sprite != nullptr) {
            DrawSprite(*sprite, x, y, look);
        }
        DrawBeamOf(field, p);
        break;
    case tpSinking:
    case tpArriving:
        DrawBeamOf(field, p);
        if (sprite != nullptr) {
            DrawSpritePart(*sprite, p.TeleportPhase == tpSinking ? spAbove : spBelow, x, y, split,
                           look);
        }
        break;
    default:
        DrawBeamOf(field, p);
        break;
    }
}

// The picture the player is drawn from: the second player has its own colours.
TWobSurface* LookOf(const TPlayer& p, const TSprite* sprite) {
    // nullptr makes DrawSprite and DrawSpritePart use the sprite's own surface.
    return p.Number == 2 && sprite != nullptr ? SecondPlayerSurface(sprite->Surface.get())
                                              : nullptr;
}

// The frame an object shows now, re-basing its animation clock to keep the numbers small.
TFrameSource CurrentFrameSource(TWobObject& object, const TWobElement& e, int& width, int& height) {
    // Drawable means animated, with at least one frame of positive width, and a picture at least
    // one frame plus its separator wide.
    const bool drawable = e.Animated && e.FramesCount >= 1 && e.FrameWidth > 0 &&
                          e.PictureWidth >= e.FrameWidth + e.FrameSeparator;
    if (!drawable) {
        width = e.PictureWidth;
        height = e.PictureHeight;
        // A malformed animated element shows a single rectangle inside the picture starting at
        // (separator, separator); a still element shows the whole picture from (0, 0).
        if (e.Animated) {
            width = std::min(e.FrameWidth > 0 ? e.FrameWidth : e.PictureWidth, e.PictureWidth);
            height = std::min(e.FrameHeight > 0 ? e.FrameHeight : e.PictureHeight, e.PictureHeight);
            return TFrameSource{e.FrameSeparator, e.FrameSeparator};
        }
        return TFrameSource{};
    }
    width = e.FrameWidth;
    height = e.FrameHeight;
    // A rate of 0 or less freezes the element on its first frame.
    if (e.FPS <= 0) {
        object.CurrentFrame = 0;
        return ElementFrameSource(e, 0);
    }
    object.CurrentFrame = AdvanceAnimation(object.AnimStart, e.FPS, e.FramesCount, Now());
    return ElementFrameSource(e, object.CurrentFrame);
}

void DrawBackground(TPlayfield& field) {
    const TBackGround* background = field.Background.get();
    if (background == nullptr) {
        return;
    }
    const TFrameSource offset = BackgroundOffset(field);
    const int bw = background->Width;
    const int bh = background->Height;
    // A background narrower or shorter than the screen is copied at its own size in both
    // directions; otherwise one screen's worth is copied from the offset.
    const bool small = kScreenWidth > bw || bh < kScreenHeight;
    BlitSurface(background->Picture, 0, 0, offset.X, offset.Y, small ? bw : kScreenWidth,
                small ? bh : kScreenHeight, false);
}

// The objects of layer n that may show on the screen; the others cost nothing.
void DrawLayer(TPlayfield& field, int n) {
    // Layer n is stored at index n-1, so n must be 1 to 4.
    const auto& layer = field.Layers[static_cast<size_t>(n - 1)];
    const int left = field.ScrollX;
    // Only the screen's horizontal span, in level coordinates, picks the objects here; rows above
    // or below the screen are left to the blit.
    for (const std::uint32_t i : ObjectsAcross(n, left, left + kScreenWidth)) {
        DrawPlacedObject(field, *layer[i]);
    }
}

int Sign(float value) {
    return (value > 0) - (value < 0);
}

// The picture of the munition's table for the directions of the projectile's speeds.
void DrawBall(TPlayfield& field, const TBalle& b) {
    // The signs (-1, 0 or 1) of both speeds pick the picture; when the munition has none for that
    // direction, the projectile is not drawn.
    const TProjectile* picture = b.Munition->Picture(Sign(b.SpeedX), Sign(b.SpeedY));
    if (picture == nullptr) {
        return;
    }
    BlitSurface(picture->Surface, static_cast<int>(b.X) - field.ScrollX,
                static_cast<int>(b.Y) - field.ScrollY, 0, 0, picture->Width, picture->Height,
                picture->UsesTransparency);
}

} // namespace

// Moves the background by the share of the level scrolled. With a background 360 pixels wider than
// the screen, 3000 pixels of level beyond the background and ScrollX at 1500, the offset is
// 360*1500/3000 = 180. The product is taken in 64 bits so large levels cannot overflow it. When
// the background is no larger than the level, the offset stays 0. field.Background must not be
// null.
TFrameSource BackgroundOffset(TPlayfield& field) {
    const int bw = field.Background->Width;
    const int bh = field.Background->Height;
    const int lw = field.LevelWidth;
    const int lh = field.LevelHeight;
    TFrameSource offset;
    if (lw - bw > 0) {
        offset.X = static_cast<int>(static_cast<std::int64_t>(bw - kScreenWidth) * field.ScrollX /
                                    (lw - bw));
    }
    if (lh - bh > 0) {
        offset.Y = static_cast<int>(static_cast<std::int64_t>(bh - kScreenHeight) * field.ScrollY /
                                    (lh - bh));
    }
    // Kept inside the picture, so the copied rectangle never leaves it near the level's end.
    offset.X = std::clamp(offset.X, 0, std::max(0, bw - kScreenWidth));
    offset.Y = std::clamp(offset.Y, 0, std::max(0, bh - kScreenHeight));
    return offset;
}

TFrameSource ElementFrameSource(const TWobElement& e, int frame) {
    // FrameOrigin lays the frames out in rows across the picture, each frame taking its width plus
    // the separator.
    const TFrameOrigin origin =
        FrameOrigin(frame, e.PictureWidth, e.FrameWidth, e.FrameHeight, e.FrameSeparator);
    return TFrameSource{origin.X, origin.Y};
}

void DrawPlacedObject(TPlayfield& field, TWobObject& object) {
    // Inactive objects, and objects whose element index is outside Elements, are not drawn.
    if (!object.Active || object.EltIndex < 0 ||
        static_cast<size_t>(object.EltIndex) >= Elements.size()) {
        return;
    }
    const TWobElement& e = *Elements[static_cast<size_t>(object.EltIndex)];
    // Elements closed while guarded disappear while a guardian stands.
    if (e.ClosedWhileGuarded && GuardiansStand(field)) {
        return;
    }
    const int dx = object.X - field.ScrollX;
    const int dy = object.Y - field.ScrollY;
    int width = 0;
    int height = 0;
    // This call also stores the object's current frame.
    const TFrameSource src = CurrentFrameSource(object, e, width, height);
    BlitSurface(e.Surface, dx, dy, src.X, src.Y, width, height, e.UsesTransparency);
    // A zero height would divide by zero below, so it stops here; an object with no tiles below it
    // also stops.
    if (height <= 0 || (!object.DownInf && object.Down <= 0)) {
        return;
    }
    // A column of tiles below the object: to the screen's bottom, or Down tiles.
    int first = 1;
    // Skips the tiles that lie wholly above the screen. With dy = -250 and height 32, first = 7:
    // tile 7 at y = -26 is the first one that shows, and tile 6 ends at -26.
    if (dy + height < 0) {
        first = (-dy) / height;
    }
    // Tile 0 is the object itself, so the column starts at tile 1 at the earliest.
    for (int tile = std::max(first, 1);; ++tile) {
        // A fixed count stops after Down tiles; with DownInf set, only the screen's bottom ends
        // the column.
        if (!object.DownInf && tile > object.Down) {
            break;
        }
        const int ty = dy + tile * height;
        if (ty >= kScreenHeight) {
            break;
        }
        BlitSurface(e.Surface, dx, ty, src.X, src.Y, width, height, e.UsesTransparency);
    }
}

void DrawSprite(TSprite& sprite, int x, int y, TWobSurface* picture) {
    // A sprite with no drawable frame is neither animated nor drawn.
    if (!CurrentFrameRect(sprite)) {
        return;
    }
    sprite.CurrentFrame = AdvanceAnimation(sprite.AnimStart, sprite.FPS, sprite.FramesCount, Now());
    const TFrameRect frame = *CurrentFrameRect(sprite);
    // A given picture, such as the second player's copy, replaces the sprite's own surface but
    // keeps its frame layout.
    BlitSurface(picture != nullptr ? picture : sprite.Surface.get(), x, y, frame.SrcX, frame.SrcY,
                sprite.FrameWidth, sprite.FrameHeight, sprite.Transparent);
}

void DrawSpritePart(const TSprite& sprite, int mode, int x, int y, int split,
                    TWobSurface* picture) {
    // The frame is the one last set by DrawSprite; this function does not advance the animation.
    const std::optional<TFrameRect> frame = CurrentFrameRect(sprite);
    if (!frame) {
        return;
    }
    TWobSurface* surface = picture != nullptr ? picture : sprite.Surface.get();
    // With split clamped to the frame's height, spAbove copies the top split rows. spBelow copies
    // the rest one split lower on the screen, so both parts line up with the whole sprite. Any
    // other mode draws nothing.
    split = std::clamp(split, 0, sprite.FrameHeight);
    if (mode == spAbove) {
        BlitSurface(surface, x, y, frame->SrcX, frame->SrcY, sprite.FrameWidth, split,
                    sprite.Transparent);
    } else if (mode == spBelow) {
        BlitSurface(surface, x, y + split, frame->SrcX, frame->SrcY + split, sprite.FrameWidth,
                    sprite.FrameHeight - split, sprite.Transparent);
    }
}

void DrawPlayer(TPlayfield& field, TPlayer& p) {
    TSprite* sprite = PlayerSprite(p);
    const int x = static_cast<int>(p.X) - field.ScrollX;
    const int y = static_cast<int>(p.Y) - field.ScrollY;
    // A teleporting player skips the blinking and the skid sprite.
    if (p.Teleporting) {
        DrawTeleporting(field, p, sprite, LookOf(p, sprite), x, y);
        return;
    }
    bool visible = true;
    if (p.Invulnerable) {
        // Hidden, then shown, each for a fixed share of a second, whatever the frame rate.
        const std::int64_t ms = MillisecondsBetween(p.LastHit, Now());
        if (ms <= kProtectionMs) {
            // With 8 blinks a second, each half lasts 62.5 ms: 0–62 ms gives 0 (hidden) and 63–124
            // ms gives 1 (shown). Once kProtectionMs has passed, the player shows even if still
            // invulnerable.
            visible = (ms * kBlinksPerSecond * 2 / 1000) % 2 == 1;
        }
    }
    // Only the local player switches to a skid sprite.
    if (&p == field.LocalPlayer && p.Movement != nullptr) {
        if (TSprite* skid = SkidSprite(p); skid != nullptr) {
            sprite = skid;
        }
    }
    if (visible && sprite != nullptr) {
        // The look is taken from the sprite finally chosen, so a skid sprite gets the second
        // player's colours too.
        DrawSprite(*sprite, x, y, LookOf(p, sprite));
    }
}

void DrawPlayerName(TPlayfield& field, const TPlayer& p) {
    const TGameEnv& env = *GameEnv;
    const TWobFont* font = env.MainTextFont;
    const TSprite* sprite = PlayerSprite(p);
    if (font == nullptr) {
        return;
    }
    const int left = static_cast<int>(p.X) - field.ScrollX;
    const int top = static_cast<int>(p.Y) - field.ScrollY;
    const int width = sprite != nullptr ? sprite->FrameWidth : 0;
    // Without a sprite the name is placed as if the player were a point.
    const int height = sprite != nullptr ? sprite->FrameHeight : 0;
    if (left + width <= 0 || left >= kScreenWidth || top + height <= 0 || top >= kScreenHeight) {
        return; // off the screen: no name either
    }
    // A player with no name gets a default one built from its number.
    const std::string name = p.Name.empty() ? "Joueur " + std::to_string(p.Number) : p.Name;
    const TTextSize size = MeasureText(font, kScreenWidth, name);
    const int x = left + (width - size.Width) / 2;
    const int y = top - size.Height - kNameGap;
    // The name is centred above the sprite, then kept on the screen. With left = 10, a sprite 32
    // wide and a name 80 wide, x = 10 + (32-80)/2 = -14, which is clamped to 0.
    WriteText(font, std::clamp(x, 0, std::max(0, kScreenWidth - size.Width)), std::max(0, y),
              kScreenWidth, name);
}

void DrawPlayerNames(TPlayfield& field) {
    for (const TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr) {
            DrawPlayerName(field, *player);
        }
    }
}

void DrawPlayers(TPlayfield& field) {
    // A network game draws both players; otherwise only the local player is drawn.
    if (field.NetworkGame) {
        for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
            if (player != nullptr) {
                DrawPlayer(field, *player);
            }
        }
    } else if (field.LocalPlayer != nullptr) {
        DrawPlayer(field, *field.LocalPlayer);
    }
}

void DrawBeam(const TTeleporter& teleporter, TPoint centre, int width) {
    // a is half of width+10. The left half comes from the picture's left edge and ends at the
    // centre; the right half comes from the picture's last a columns and starts at the centre.
    // With width 90, a = 50 and the right half uses columns 349–398. The 6-row beam is centred on
    // centre.y.
    const int a = (width + 10) / 2;
    BlitSurface(teleporter.Picture, centre.x - a, centre.y - 3, 0, 0, a, kBeamHeight, true);
    BlitSurface(teleporter.Picture, centre.x, centre.y - 3, kBeamPictureWidth - a, 0, a,
                kBeamHeight, true);
}

void DrawEnemy(TPlayfield& field, TEnnemy& enemy) {
    // An enemy with no movement, or a movement with no sprite, is not drawn; enemies always use
    // their sprite's own surface.
    if (enemy.Movement == nullptr || enemy.Movement->Sprite == nullptr) {
        return;
    }
    DrawSprite(*enemy.Movement->Sprite, static_cast<int>(enemy.X) - field.ScrollX,
               static_cast<int>(enemy.Y) - field.ScrollY);
}

void DrawBalls(TPlayfield& field) {
    // Without a projectile list there is nothing to draw; projectiles with no munition are skipped
    // because DrawBall reads their munition.
    if (!field.Balls) {
        return;
    }
    for (const auto& ball : field.Balls->List) {
        if (ball->Munition != nullptr) {
            DrawBall(field, *ball);
        }
    }
}

void DrawWorld(TPlayfield& field) {
    DrawBackground(field);
    for (int n = 4; n >= 1; --n) {
        // Enemies and projectiles go after layer 4 and before layer 3, so layer 3 covers them.
        if (n == 3) {
            for (auto& enemy : field.Ennemies) {
                DrawEnemy(field, *enemy);
            }
            DrawBalls(field);
        }
        // Players go after layer 3 and before layer 2.
        if (n == 2) {
            DrawPlayers(field);
        }
        DrawLayer(field, n);
    }
    if (field.NetworkGame) {
        // Names are drawn after every layer, so no scenery hides them.
        DrawPlayerNames(field);
    }
}
