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
    return picture != nullptr ? LoadSurface(picture->FileName).release() : nullptr;
}

// Calls visit on every sprite whose animation clock the rules move, in a fixed order.
template <typename Visit> void ForEachSprite(const TGameEnv& env, Visit visit) {
    for (const TPlayer* player : {env.Player1.get(), env.Player2.get()}) {
        if (player != nullptr && player->Source) {
            for (const auto& sprite : player->Source->Sprites) {
                visit(*sprite);
            }
        }
    }
    for (const auto& source : env.SrcEnnemies) {
        for (const auto& sprite : source->Sprites) {
            visit(*sprite);
        }
    }
}

// Writes the snapshot's player into slot, in place when the slot already holds one.
void RestorePlayer(std::unique_ptr<TPlayer>& slot, const std::optional<TPlayer>& saved) {
    if (!saved) {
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
    target.resize(saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        if (target[i]) {
            *target[i] = saved[i];
        } else {
            target[i] = std::make_unique<T>(saved[i]);
        }
    }
}

void ReleaseFlyingIcons() {
    for (TFlyingIcon& icon : FlyingIcons) {
        ReleaseSurface(icon.Picture);
    }
    FlyingIcons.clear();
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

TLevelSnapshot CaptureLevel() {
    const TGameEnv& env = *GameEnv;
    TLevelSnapshot s;
    s.ScrollX = env.ScrollX;
    s.ScrollY = env.ScrollY;
    s.LevelWidth = env.LevelWidth;
    s.LevelHeight = env.LevelHeight;
    if (env.Player1) {
        s.Player1 = *env.Player1;
    }
    if (env.Player2) {
        s.Player2 = *env.Player2;
    }
    s.LocalPlayer = env.LocalPlayer != nullptr ? env.LocalPlayer->Number : 0;
    s.NetworkGame = env.NetworkGame;
    s.MessageText = env.MessageText;
    s.MessageDuration = env.MessageDuration;
    s.MessageStart = env.MessageStart;
    s.Ennemies.reserve(env.Ennemies.size());
    for (const auto& enemy : env.Ennemies) {
        s.Ennemies.push_back(*enemy);
    }
    s.HasBalls = env.Balls != nullptr;
    if (env.Balls) {
        s.NextBallId = env.Balls->NextId;
        s.Balls.reserve(env.Balls->List.size());
        for (const auto& ball : env.Balls->List) {
            s.Balls.push_back(*ball);
            s.Balls.back().ListNode = {};
        }
    }
    for (size_t layer = 0; layer < Layers.size(); ++layer) {
        s.Layers[layer].reserve(Layers[layer].size());
        for (const auto& object : Layers[layer]) {
            s.Layers[layer].push_back(*object);
        }
    }
    s.FlyingIcons.reserve(FlyingIcons.size());
    for (const TFlyingIcon& icon : FlyingIcons) {
        s.FlyingIcons.emplace_back(icon);
    }
    ForEachSprite(env, [&s](const TSprite& sprite) {
        s.SpriteClocks.push_back({sprite.CurrentFrame, sprite.AnimStart});
    });
    s.TerminalSpeed = TerminalSpeed;
    s.LevelEnded = LevelEnded;
    s.GameOverRequested = GameOverRequested;
    s.LastFrameTime = LastFrameTime;
    s.FrameSeconds = FrameSeconds;
    s.Clock = Now();
    s.Random = platform::RandomEngine();
    return s;
}

void RestoreLevel(const TLevelSnapshot& s) {
    TGameEnv& env = *GameEnv;
    env.ScrollX = s.ScrollX;
    env.ScrollY = s.ScrollY;
    env.LevelWidth = s.LevelWidth;
    env.LevelHeight = s.LevelHeight;
    RestorePlayer(env.Player1, s.Player1);
    RestorePlayer(env.Player2, s.Player2);
    env.LocalPlayer = nullptr;
    for (TPlayer* player : {env.Player1.get(), env.Player2.get()}) {
        if (player != nullptr && player->Number == s.LocalPlayer) {
            env.LocalPlayer = player;
        }
    }
    env.NetworkGame = s.NetworkGame;
    env.MessageText = s.MessageText;
    env.MessageDuration = s.MessageDuration;
    env.MessageStart = s.MessageStart;
    RestoreList(env.Ennemies, s.Ennemies);
    if (!s.HasBalls) {
        env.Balls.reset();
    } else {
        if (!env.Balls) {
            env.Balls = std::make_unique<TBalls>();
        }
        env.Balls->NextId = s.NextBallId;
        env.Balls->List.clear();
        for (const TBalle& saved : s.Balls) {
            env.Balls->List.push_back(std::make_unique<TBalle>(saved));
            env.Balls->List.back()->ListNode = std::prev(env.Balls->List.end());
        }
    }
    for (size_t layer = 0; layer < Layers.size(); ++layer) {
        RestoreList(Layers[layer], s.Layers[layer]);
    }
    ReleaseFlyingIcons();
    for (const TIconCopy& icon : s.FlyingIcons) {
        FlyingIcons.push_back(icon.Fly());
    }
    size_t next = 0;
    ForEachSprite(env, [&s, &next](TSprite& sprite) {
        if (next < s.SpriteClocks.size()) {
            sprite.CurrentFrame = s.SpriteClocks[next].CurrentFrame;
            sprite.AnimStart = s.SpriteClocks[next].AnimStart;
        }
        ++next;
    });
    TerminalSpeed = s.TerminalSpeed;
    LevelEnded = s.LevelEnded;
    GameOverRequested = s.GameOverRequested;
    LastFrameTime = s.LastFrameTime;
    FrameSeconds = s.FrameSeconds;
    if (platform::ClockDrivenManually()) {
        platform::DriveClockManually(s.Clock);
    }
    platform::SetRandomEngine(s.Random);
}
