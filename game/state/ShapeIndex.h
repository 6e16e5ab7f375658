#pragma once

#include "game/base/Collisions.h"
#include "game/content/Bnd.h"

#include <cstdint>
#include <span>
#include <vector>

// The placed bounds that a move may touch, in PlacedBounds order: either the whole list, or
// the placements a grid of level columns picked.
class TShapeRange {
  public:
    explicit TShapeRange(std::span<const TBoundPlacement> all) : all_(all) {}
    explicit TShapeRange(std::vector<const TBoundPlacement*> picked)
        : picked_(std::move(picked)), narrowed_(true) {}
    // Hands the picked list's storage back for the next ShapesNear.
    ~TShapeRange();
    TShapeRange(TShapeRange&&) = default;
    TShapeRange& operator=(TShapeRange&&) = default;
    TShapeRange(const TShapeRange&) = delete;
    TShapeRange& operator=(const TShapeRange&) = delete;

    class Iterator {
      public:
        Iterator(const TBoundPlacement* direct, const TBoundPlacement* const* picked)
            : direct_(direct), picked_(picked) {}
        const TBoundPlacement& operator*() const { return picked_ ? **picked_ : *direct_; }
        Iterator& operator++() {
            if (picked_) {
                ++picked_;
            } else {
                ++direct_;
            }
            return *this;
        }
        bool operator!=(const Iterator& other) const {
            return direct_ != other.direct_ || picked_ != other.picked_;
        }

      private:
        const TBoundPlacement* direct_;
        const TBoundPlacement* const* picked_;
    };

    Iterator begin() const {
        return narrowed_ ? Iterator(nullptr, picked_.data()) : Iterator(all_.data(), nullptr);
    }
    Iterator end() const {
        return narrowed_ ? Iterator(nullptr, picked_.data() + picked_.size())
                         : Iterator(all_.data() + all_.size(), nullptr);
    }
    size_t Count() const { return narrowed_ ? picked_.size() : all_.size(); }

  private:
    std::span<const TBoundPlacement> all_;
    std::vector<const TBoundPlacement*> picked_;
    bool narrowed_ = false;
};

// The placed bounds that may touch extent, in PlacedBounds order. Every collision test takes
// its shapes from here. A placement is left out only when the swept-box test's quick rejection
// would reject it against extent, so narrowing never changes a result.
TShapeRange ShapesNear(const TCollisionBox& extent);

// A placed bound that may touch an extent, with the least y that the contact of a box moved
// straight up or down can report with it: its highest point, less a margin for the rounding of
// the crossing points on its edges.
struct TShapeFromTop {
    const TBoundPlacement* Placement = nullptr;
    std::int64_t LeastContactY = 0;
};

// The placed bounds that may touch extent and have points, the highest reaching first (by
// LeastContactY, then in PlacedBounds order), so that a search for the highest contact of a box
// moved straight up or down can stop at the first shape that reaches no higher than what it
// found. Valid until the next call.
std::span<const TShapeFromTop> ShapesNearFromTop(const TCollisionBox& extent);

// At the start of a frame: (re)builds the column grid when PlacedBounds changed since it was
// built, and narrows ShapesNear until EndShapeIndex. Outside a frame ShapesNear gives the whole
// list, so code that changes PlacedBounds between frames never sees a stale grid.
void BeginShapeIndex();
void EndShapeIndex();
