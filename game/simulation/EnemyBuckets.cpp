/*
 * Files each enemy's box under every column of x it covers, in one file-wide table, so a query
 * scans only the columns its extent crosses. BuildEnemyBuckets must run first, and again after
 * enemies move; until then EnemiesNear returns nothing. A query stamps its picks so an enemy
 * spread over several columns is listed once.
 */
#include "game/simulation/EnemyBuckets.h"

#include "game/simulation/Enemies.h"
#include "game/state/GlobalVar.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The narrowest column; wider ones are used only when the enemies spread over more than
// kMaxColumns of these.
constexpr std::int64_t kColumnWidth = 128;
constexpr std::int64_t kMaxColumns = 4096;

// A box's extremes: its corners may come in any order when a sprite's offsets are reversed.
struct TBoxSpan {
    std::int64_t MinX = 0;
    std::int64_t MaxX = 0;
    std::int64_t MinY = 0;
    std::int64_t MaxY = 0;
};

struct TEnemyBuckets {
    std::vector<std::optional<TBoxSpan>> Boxes; // per enemy
    std::vector<std::vector<std::uint32_t>> Columns;
    std::int64_t Origin = 0;
    std::int64_t ColumnWidth = kColumnWidth;
    std::vector<std::uint32_t> Seen; // per enemy: the last query that picked it
    std::uint32_t Query = 0;
    std::vector<std::uint32_t> Picked;
};

TEnemyBuckets buckets;

std::int64_t ColumnOf(std::int64_t x) {
    // Positions outside the built range, such as a projectile beyond every enemy, fall into the
    // first or last column.
    const std::int64_t column = (x - buckets.Origin) / buckets.ColumnWidth;
    return std::clamp<std::int64_t>(column, 0,
                                    static_cast<std::int64_t>(buckets.Columns.size()) - 1);
}

// The quick rejection of the swept-box test for the box's four corners.
bool MayTouch(const TBoxSpan& b, const TCollisionBox& extent) {
    // Strict comparisons: a box that only meets the extent along an edge is rejected.
    return b.MinX < extent.Right && b.MaxX > extent.Left && b.MaxY > extent.Top &&
           b.MinY < extent.Bottom;
}

} // namespace

void BuildEnemyBuckets(TPlayfield& field) {
    const auto& enemies = field.Ennemies;
    buckets.Boxes.assign(enemies.size(), std::nullopt);
    buckets.Seen.assign(enemies.size(), 0);
    buckets.Query = 0;
    std::int64_t left = 0;
    std::int64_t right = 0;
    bool any = false;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const std::optional<TCollisionBox> box = EnemyBox(*enemies[i]);
        if (!box) {
            continue;
        }
        const TBoxSpan span{std::min<std::int64_t>(box->Left, box->Right),
                            std::max<std::int64_t>(box->Left, box->Right),
                            std::min<std::int64_t>(box->Top, box->Bottom),
                            std::max<std::int64_t>(box->Top, box->Bottom)};
        buckets.Boxes[i] = span;
        left = any ? std::min(left, span.MinX) : span.MinX;
        right = any ? std::max(right, span.MaxX) : span.MaxX;
        any = true;
    }
    buckets.Origin = left;
    // Keeps the column count at most kMaxColumns: enemies from x 0 to 1,000,000 give a width of
    // 1,000,000 / 4096 + 1 = 245 and 1,000,000 / 245 + 1 = 4082 columns, while 0 to 1000 keeps 128
    // and gets 8. With no enemy, left and right stay 0 and one empty column is made.
    buckets.ColumnWidth = std::max(kColumnWidth, (right - left) / kMaxColumns + 1);
    buckets.Columns.assign(static_cast<size_t>((right - left) / buckets.ColumnWidth + 1), {});
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!buckets.Boxes[i]) {
            continue;
        }
        const std::int64_t last = ColumnOf(buckets.Boxes[i]->MaxX);
        for (std::int64_t c = ColumnOf(buckets.Boxes[i]->MinX); c <= last; ++c) {
            buckets.Columns[static_cast<size_t>(c)].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

std::span<const std::uint32_t> EnemiesNear(const TCollisionBox& extent) {
    buckets.Picked.clear();
    if (buckets.Columns.empty()) {
        return {};
    }
    // The stamp wrapped to 0, the value every enemy starts with, so the stamps are cleared and
    // restart at 1 rather than letting old stamps match.
    if (++buckets.Query == 0) {
        std::fill(buckets.Seen.begin(), buckets.Seen.end(), 0);
        buckets.Query = 1;
    }
    const std::int64_t last = ColumnOf(extent.Right);
    for (std::int64_t c = ColumnOf(extent.Left); c <= last; ++c) {
        for (const std::uint32_t i : buckets.Columns[static_cast<size_t>(c)]) {
            if (buckets.Seen[i] != buckets.Query && MayTouch(*buckets.Boxes[i], extent)) {
                buckets.Seen[i] = buckets.Query;
                buckets.Picked.push_back(i);
            }
        }
    }
    // Scanning by column yields indexes out of order when boxes span columns; sorting gives the
    // ascending order callers get.
    std::sort(buckets.Picked.begin(), buckets.Picked.end());
    return buckets.Picked;
}
