#pragma once

// The placed objects of each layer sorted into columns of the level by the span of their
// pictures, so that drawing a screen visits only the objects that may show on it.

#include <cstdint>
#include <span>

// The indexes, ascending, of the objects of layer n (1 to 4) whose picture may reach across the
// columns from left (inclusive) to right (exclusive); the others lie wholly beside them. Objects
// do not move during play: the columns are sorted again when a layer's objects or the elements
// change in number or place in memory. Valid until the next call.
std::span<const std::uint32_t> ObjectsAcross(int n, std::int32_t left, std::int32_t right);
