/*
 * Tells which objects of a layer can reach into a horizontal span, using a grid of columns kept
 * for each of the four layers. An object is listed in every column its picture covers, from X to X
 * plus the widest drawing of its element. A layer's grid is rebuilt when the storage or size of
 * its object vector, or of Elements, has changed. A query walks the columns over the span, picks
 * each object once by comparing query stamps, and returns the indices in ascending order. The
 * returned span points into the layer's Picked buffer and holds only until the next query on that
 * layer.
 */
#include "game/state/ObjectIndex.h"

#include "game/content/Elts.h"
#include "game/state/GlobalVar.h"
#include "game/state/WobObject.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Columns are at least 256 pixels wide and widen so that a layer gives about 4096 columns at most.
constexpr std::int64_t kColumnWidth = 256;
constexpr std::int64_t kMaxColumns = 4096;

struct TLayerColumns {
    // What the columns were sorted from, to notice a change.
    const void* Objects = nullptr;
    size_t Count = 0;
    const void* ElementList = nullptr;
    size_t ElementCount = 0;
    bool Built = false;

    std::vector<std::vector<std::uint32_t>> Columns;
    std::int64_t Origin = 0; // the span of every picture
    std::int64_t End = 0;
    std::int64_t ColumnWidth = kColumnWidth;
    std::vector<std::uint32_t> Seen; // per object: the last query that picked it
    std::uint32_t Query = 0;
    std::vector<std::uint32_t> Picked;
};

std::array<TLayerColumns, 4> layers;

// The widest the object's picture can be drawn: a frame of an animated element, else the picture.
std::int64_t WidthOf(const TWobObject& o) {
    if (o.EltIndex < 0 || static_cast<size_t>(o.EltIndex) >= Elements.size()) {
        return 0;
    }
    const TWobElement& e = *Elements[static_cast<size_t>(o.EltIndex)];
    return std::max({e.PictureWidth, e.FrameWidth, 0});
}

std::int64_t ColumnOf(const TLayerColumns& c, std::int64_t x) {
    // Positions left of the origin fall into column 0, and positions past the end fall into the
    // last column.
    const std::int64_t column = (x - c.Origin) / c.ColumnWidth;
    return std::clamp<std::int64_t>(column, 0, static_cast<std::int64_t>(c.Columns.size()) - 1);
}

void Build(TLayerColumns& c, const std::vector<std::unique_ptr<TWobObject>>& objects) {
    c.Objects = objects.data();
    c.Count = objects.size();
    c.ElementList = Elements.data();
    c.ElementCount = Elements.size();
    c.Built = true;
    // Every stamp starts at 0 and the query count restarts, so no object is taken as already
    // picked.
    c.Seen.assign(objects.size(), 0);
    c.Query = 0;
    std::int64_t left = 0;
    std::int64_t right = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::int64_t x = objects[i]->X;
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x + WidthOf(*objects[i]) : std::max(right, x + WidthOf(*objects[i]));
    }
    c.Origin = left;
    c.End = right;
    // For example, a span of 2,000,000 pixels gives a width of 2,000,000 / 4096 + 1 = 489 and 4090
    // columns.
    c.ColumnWidth = std::max(kColumnWidth, (right - left) / kMaxColumns + 1);
    // For example, objects spanning 100 to 900 with a width of 256 give 800 / 256 + 1 = 4 columns.
    c.Columns.assign(static_cast<size_t>((right - left) / c.ColumnWidth + 1), {});
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::int64_t x = objects[i]->X;
        const std::int64_t last = ColumnOf(c, x + WidthOf(*objects[i]));
        for (std::int64_t column = ColumnOf(c, x); column <= last; ++column) {
            c.Columns[static_cast<size_t>(column)].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

} // namespace

// n must be 1 to 4.
std::span<const std::uint32_t> ObjectsAcross(int n, std::int32_t left, std::int32_t right) {
    const auto& objects = Playfield->Layers[static_cast<size_t>(n - 1)];
    TLayerColumns& c = layers[static_cast<size_t>(n - 1)];
    if (!c.Built || c.Objects != objects.data() || c.Count != objects.size() ||
        c.ElementList != Elements.data() || c.ElementCount != Elements.size()) {
        Build(c, objects);
    }
    c.Picked.clear();
    // An empty layer, or a span entirely outside the objects' extent, returns an empty span.
    if (objects.empty() || right <= c.Origin || left >= c.End) {
        return {};
    }
    // When the stamp wraps to 0, all stamps are cleared and counting restarts at 1, so an old
    // stamp can never equal the current query.
    if (++c.Query == 0) {
        std::fill(c.Seen.begin(), c.Seen.end(), 0);
        c.Query = 1;
    }
    const std::int64_t last = ColumnOf(c, right);
    for (std::int64_t column = ColumnOf(c, left); column <= last; ++column) {
        for (const std::uint32_t i : c.Columns[static_cast<size_t>(column)]) {
            if (c.Seen[i] != c.Query) {
                c.Seen[i] = c.Query;
                c.Picked.push_back(i);
            }
        }
    }
    // An object that spans several columns is picked once, but out of order, so sorting restores
    // ascending indices.
    std::sort(c.Picked.begin(), c.Picked.end());
    return c.Picked;
}
