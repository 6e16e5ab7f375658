#include "platform/Memory.h"

#include <malloc.h>

namespace platform {

namespace {

// Up to this much freed memory stays with the process.
constexpr int kKeptBytes = 64 * 1024 * 1024;
// Blocks up to this size (the largest the allocator takes from its heap) are not mapped apart.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;

} // namespace

void KeepFreedMemoryForReuse() {
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

} // namespace platform
