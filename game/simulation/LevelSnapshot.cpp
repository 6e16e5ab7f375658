/*
 * Copies the changing state of a playfield into a TLevelSnapshot and writes it back. Restoring
 * reuses the objects the field already holds where it can and allocates the rest, while
 * projectiles are always rebuilt. Flying icons keep their pictures alive through TIconCopy, each
 * copy holding its own reference. Sprite clocks carry no identity and are matched by position, so
 * capture and restore must walk the sprites in the same order.
 */
#include "game/simulation/LevelSnapshot.h"

#include "game/content/Enmi.h"
#include "game/content/Players.h"
#include "game/content/Sprites.h"
#include "game/presentation/GestionDX.h"
#include "game/state/LevelBounds.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <iterator>
#include <memory>
#include <utility>

namespace {

// One more reference to the icon's picture, or none.
TWobSurface* HoldPicture(const TWobSurface* picture) {
    // Loading by file name gives a new reference; release hands it to the caller, who must pass it
    // to ReleaseSurface once.
    return picture != nullptr ? LoadSurface(picture->FileName).release() : nullptr;
}

// Calls visit on every sprite whose animation clock the rules move, in a fixed order.
template <typename Visit> void ForEachSprite(const TPlayfield& field, Visit visit) {
    // Restore pairs each saved clock with the sprite at the same position, so this order and the
    // sprite sources must not change between capture and restore.
    for (const TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr && player->Source) {
            for (const auto& sprite : player->Source->Sprites) {
                visit(*sprite);
            }
        }
    }
    for (const auto& source : field.SrcEnnemies) {
        for (const auto& sprite : source->Sprites) {
            visit(*sprite);
        }
    }
}

// Writes the snapshot's player into slot, in place when the slot already holds one.
void RestorePlayer(std::unique_ptr<TPlayer>& slot, const std::optional<TPlayer>& saved) {
    if (!saved) {
        // A player absent from the snapshot is destroyed; RestoreLevel then resets LocalPlayer,
        // which could point to it.
        slot.reset();
    } else if (slot) {
        *slot = *saved;
    } else {
        slot = std::make_unique<TPlayer>(*saved);
    }
}

// Makes target hold copies of saved, writing in place over the objects it already has.
template <typename T>
void RestoreList(std::vector<std::unique_ptr<T>>& target, const std::vector<T>& saved) {
    // Shrinking destroys the objects beyond the snapshot's count; growing adds empty slots that
    // the loop fills with new copies.
    target.resize(saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        if (target[i]) {
            *target[i] = saved[i];
        } else {
            target[i] = std::make_unique<T>(saved[i]);
        }
    }
}

void ReleaseFlyingIcons(TPlayfield& field) {
    for (TFlyingIcon& icon : field.FlyingIcons) {
        ReleaseSurface(icon.Picture);
    }
    field.FlyingIcons.clear();
}

} // namespace

TIconCopy::TIconCopy(const TFlyingIcon& icon) : icon_(icon) {
    icon_.Picture = HoldPicture(icon.Picture);
}

TIconCopy::~TIconCopy() {
    ReleaseSurface(icon_.Picture);
}

TIconCopy::TIconCopy(const TIconCopy& other) : TIconCopy(other.icon_) {}

TIconCopy& TIconCopy::operator=(const TIconCopy& other) {
    if (this != &other) {
        // Taking the new reference before dropping the old one keeps a picture shared by both
        // icons from losing its last reference in between.
        TWobSurface* held = HoldPicture(other.icon_.Picture);
        ReleaseSurface(icon_.Picture);
        icon_ = other.icon_;
        icon_.Picture = held;
    }
    return *this;
}

TFlyingIcon TIconCopy::Fly() const {
    TFlyingIcon icon = icon_;
    icon.Picture = HoldPicture(icon_.Picture);
    return icon;
}

bool operator==(const TIconCopy& a, const TIconCopy& b) {
    const TFlyingIcon& x = a.icon_;
    const TFlyingIcon& y = b.icon_;
    return x.Picture == y.Picture && x.Width == y.Width && x.Height == y.Height && x.X == y.X &&
           x.Y == y.Y && x.TargetX == y.TargetX && x.TargetY == y.TargetY &&
           x.Transparent == y.Transparent &&
           static_cast<bool>(x.OnArrive) == static_cast<bool>(y.OnArrive) && x.SrcX == y.SrcX &&
           x.SrcY == y.SrcY;
}

TLevelSnapshot CaptureLevel(const TPlayfield& field) {
    TLevelSnapshot s;
    s.ScrollX = field.ScrollX;
    s.ScrollY = field.ScrollY;
    s.LevelWidth = field.LevelWidth;
    s.LevelHeight = field.LevelHeight;
    if (field.Player1) {
        s.Player1 = *field.Player1;
    }
    if (field.Player2) {
        s.Player2 = *field.Player2;
    }
    // Stored as a number because the pointer points into the field's players; restore finds it
    // again by number.
    s.LocalPlayer = field.LocalPlayer != nullptr ? field.LocalPlayer->Number : 0;
    s.NetworkGame = field.NetworkGame;
    s.MessageText = field.MessageText;
    s.MessageDuration = field.MessageDuration;
    s.MessageStart = field.MessageStart;
    s.Ennemies.reserve(field.Ennemies.size());
    for (const auto& enemy : field.Ennemies) {
        s.Ennemies.push_back(*enemy);
    }
    s.HasBalls = field.Balls != nullptr;
    if (field.Balls) {
        s.NextBallId = field.Balls->NextId;
        s.Balls.reserve(field.Balls->List.size());
        for (const auto& ball : field.Balls->List) {
            s.Balls.push_back(*ball);
            // The copy's node would still be an iterator into the field's list, so it is cleared;
            // RestoreLevel sets a fresh one.
            s.Balls.back().ListNode = {};
        }
    }
    for (size_t layer = 0; layer < field.Layers.size(); ++layer) {
        s.Layers[layer].reserve(field.Layers[layer].size());
        for (const auto& object : field.Layers[layer]) {
            s.Layers[layer].push_back(*object);
        }
    }
    s.FlyingIcons.reserve(field.FlyingIcons.size());
    for (const TFlyingIcon& icon : field.FlyingIcons) {
        s.FlyingIcons.emplace_back(icon);
    }
    ForEachSprite(field, [&s](const TSprite& sprite) {
        s.SpriteClocks.push_back({sprite.CurrentFrame, sprite.AnimStart});
    });
    s.TerminalSpeed = field.TerminalSpeed;
    s.LevelEnded = field.LevelEnded;
    s.GameOverRequested = field.GameOverRequested;
    s.LastFrameTime = field.LastFrameTime;
    s.FrameSeconds = field.FrameSeconds;
    s.Clock = Now();
    // The engine's state is copied, so restoring replays the same random numbers from here.
    s.Random = platform::RandomEngine();
    return s;
}

void RestoreLevel(TPlayfield& field, const TLevelSnapshot& s) {
    field.ScrollX = s.ScrollX;
    field.ScrollY = s.ScrollY;
    field.LevelWidth = s.LevelWidth;
    field.LevelHeight = s.LevelHeight;
    RestorePlayer(field.Player1, s.Player1);
    RestorePlayer(field.Player2, s.Player2);
    // Cleared first so that, if no player carries the saved number, the field ends with no local
    // player.
    field.LocalPlayer = nullptr;
    for (TPlayer* player : {field.Player1.get(), field.Player2.get()}) {
        if (player != nullptr && player->Number == s.LocalPlayer) {
            field.LocalPlayer = player;
        }
    }
    field.NetworkGame = s.NetworkGame;
    field.MessageText = s.MessageText;
    field.MessageDuration = s.MessageDuration;
    field.MessageStart = s.MessageStart;
    RestoreList(field.Ennemies, s.Ennemies);
    if (!s.HasBalls) {
        field.Balls.reset();
    } else {
        if (!field.Balls) {
            field.Balls = std::make_unique<TBalls>();
        }
        field.Balls->NextId = s.NextBallId;
        // Projectiles are rebuilt rather than written in place, so pointers to the old ones do not
        // survive a restore.
        field.Balls->List.clear();
        for (const TBalle& saved : s.Balls) {
            field.Balls->List.push_back(std::make_unique<TBalle>(saved));
            // Each ball records the iterator of its own node, pointing into this list.
            field.Balls->List.back()->ListNode = std::prev(field.Balls->List.end());
        }
    }
    for (size_t layer = 0; layer < field.Layers.size(); ++layer) {
        RestoreList(field.Layers[layer], s.Layers[layer]);
    }
    // The old icons' picture references are dropped before the snapshot's icons are added, each
    // with a reference of its own.
    ReleaseFlyingIcons(field);
    for (const TIconCopy& icon : s.FlyingIcons) {
        field.FlyingIcons.push_back(icon.Fly());
    }
    size_t next = 0;
    ForEachSprite(field, [&s, &next](TSprite& sprite) {
        // When the field has more sprites than the snapshot saved, the extra ones keep their
        // clocks; saved clocks beyond the field's sprites are ignored.
        if (next < s.SpriteClocks.size()) {
            sprite.CurrentFrame = s.SpriteClocks[next].CurrentFrame;
            sprite.AnimStart = s.SpriteClocks[next].AnimStart;
        }
        ++next;
    });
    field.TerminalSpeed = s.TerminalSpeed;
    field.LevelEnded = s.LevelEnded;
    field.GameOverRequested = s.GameOverRequested;
    field.LastFrameTime = s.LastFrameTime;
    field.FrameSeconds = s.FrameSeconds;
    // Only a clock driven by hand is moved back to the capture time; a real clock keeps running
    // from now.
    if (platform::ClockDrivenManually()) {
        platform::DriveClockManually(s.Clock);
    }
    platform::SetRandomEngine(s.Random);
}
