#pragma once

namespace platform {

// Lets the allocator keep the memory a level frees for the next level instead of handing it
// back to the system: each level's pictures and text are allocated anew, and memory taken back
// from the system is paid again in page faults at every load.
void KeepFreedMemoryForReuse();

} // namespace platform
