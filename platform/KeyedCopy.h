#pragma once

// Copies a row of RGB565 pixels, leaving the target pixel where the source holds the key colour.
// The vector paths (SSE2 always on x86-64, AVX2 or AVX-512 when the processor has them, chosen
// once at run time) give exactly the pixels of the scalar path.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

void CopyKeyedRow(const std::uint16_t* from, std::uint16_t* to, int width, std::uint16_t key);

// The same for height rows, each stride pixels after the previous one.
void CopyKeyedRows(const std::uint16_t* from, int fromStride, std::uint16_t* to, int toStride,
                   int width, int height, std::uint16_t key);

// One way of making the copy of CopyKeyedRows.
struct KeyedCopyPath {
    const char* name;
    void (*copy)(const std::uint16_t* from, std::ptrdiff_t fromStride, std::uint16_t* to,
                 std::ptrdiff_t toStride, int width, int height, std::uint16_t key);
};

// Every path this processor runs, the scalar one first and the one CopyKeyedRows takes last.
std::vector<KeyedCopyPath> KeyedCopyPaths();

} // namespace platform
