#include "game/state/LevelBounds.h"

#include "game/base/Collisions.h"
#include "game/content/Bnd.h"
#include "game/content/Players.h"
#include "game/content/Sprites.h"
#include "game/state/GlobalVar.h"
#include "game/state/ShapeIndex.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The highest point of the placed bounds that the box overlaps; nothing when it overlaps none.
std::optional<std::int32_t> HighestOverlapped(const TCollisionBox& box) {
    std::optional<std::int32_t> highest;
    TCollisionShape moved;
    for (const TBoundPlacement& placement : ShapesNear(box)) {
        if (placement.Bound == nullptr || placement.Bound->Points.empty()) {
            continue;
        }
        moved.clear();
        for (const TPoint& point : placement.Bound->Points) {
            moved.push_back(TPoint{point.x + placement.X, point.y + placement.Y});
        }
        if (!BoxOverlapsShape(box, moved)) {
            continue;
        }
        for (const TPoint& point : moved) {
            highest = highest ? std::min(*highest, point.y) : point.y;
        }
    }
    return highest;
}

} // namespace

void LiftOutOfGround(TPlayer& player) {
    const TSprite* sprite = player.Movement != nullptr ? player.Movement->Sprite : nullptr;
    if (sprite == nullptr) {
        return;
    }
    std::int32_t y = player.RespawnY;
    // Each lift puts the box's bottom on the top of a shape it overlapped, so the number of
    // shapes bounds the number of lifts.
    for (size_t lift = 0; lift <= PlacedBounds.size(); ++lift) {
        const TCollisionBox box{player.RespawnX + sprite->TopLeftX, y + sprite->TopLeftY,
                                player.RespawnX + sprite->BottomRightX, y + sprite->BottomRightY};
        const std::optional<std::int32_t> top = HighestOverlapped(box);
        if (!top || *top >= box.Bottom) {
            break;
        }
        y = *top - sprite->BottomRightY;
    }
    if (y == player.RespawnY) {
        return;
    }
    player.RespawnY = y;
    player.Y = static_cast<float>(y);
}
