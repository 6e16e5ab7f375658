#include "platform/KeyedCopy.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WOBBLE_X86 1
#endif

namespace platform {

namespace {

void CopyKeyedRowScalar(const std::uint16_t* from, std::uint16_t* to, int width,
                        std::uint16_t key) {
    for (int col = 0; col < width; ++col) {
        if (from[col] != key) {
            to[col] = from[col];
        }
    }
}

#ifdef WOBBLE_X86

// Eight pixels a step: where the source equals the key the target keeps its own pixel.
__attribute__((target("sse2"))) void CopyKeyedRowSse2(const std::uint16_t* from, std::uint16_t* to,
                                                      int width, std::uint16_t key) {
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    int col = 0;
    for (; col + 8 <= width; col += 8) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + col));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + col));
        const __m128i keep = _mm_cmpeq_epi16(source, keys);
        const __m128i mixed =
            _mm_or_si128(_mm_and_si128(keep, target), _mm_andnot_si128(keep, source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + col), mixed);
    }
    CopyKeyedRowScalar(from + col, to + col, width - col, key);
}

// Sixteen pixels a step.
__attribute__((target("avx2"))) void CopyKeyedRowAvx2(const std::uint16_t* from, std::uint16_t* to,
                                                      int width, std::uint16_t key) {
    const __m256i keys = _mm256_set1_epi16(static_cast<short>(key));
    int col = 0;
    for (; col + 16 <= width; col += 16) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + col));
        const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + col));
        const __m256i keep = _mm256_cmpeq_epi16(source, keys);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + col),
                            _mm256_blendv_epi8(source, target, keep));
    }
    CopyKeyedRowSse2(from + col, to + col, width - col, key);
}

// Every row of a blit in one call, so that the choice of path costs one call per blit.
__attribute__((target("sse2"))) void CopyKeyedRowsSse2(const std::uint16_t* from,
                                                       std::ptrdiff_t fromStride, std::uint16_t* to,
                                                       std::ptrdiff_t toStride, int width,
                                                       int height, std::uint16_t key) {
    for (int row = 0; row < height; ++row, from += fromStride, to += toStride) {
        CopyKeyedRowSse2(from, to, width, key);
    }
}

__attribute__((target("avx2"))) void CopyKeyedRowsAvx2(const std::uint16_t* from,
                                                       std::ptrdiff_t fromStride, std::uint16_t* to,
                                                       std::ptrdiff_t toStride, int width,
                                                       int height, std::uint16_t key) {
    for (int row = 0; row < height; ++row, from += fromStride, to += toStride) {
        CopyKeyedRowAvx2(from, to, width, key);
    }
}

void CopyKeyedRowsScalar(const std::uint16_t* from, std::ptrdiff_t fromStride, std::uint16_t* to,
                         std::ptrdiff_t toStride, int width, int height, std::uint16_t key) {
    for (int row = 0; row < height; ++row, from += fromStride, to += toStride) {
        CopyKeyedRowScalar(from, to, width, key);
    }
}

using RowsCopy = void (*)(const std::uint16_t*, std::ptrdiff_t, std::uint16_t*, std::ptrdiff_t, int,
                          int, std::uint16_t);

RowsCopy ChooseRowsCopy() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return CopyKeyedRowsAvx2;
    }
    if (__builtin_cpu_supports("sse2")) {
        return CopyKeyedRowsSse2;
    }
    return CopyKeyedRowsScalar;
}

} // namespace

void CopyKeyedRow(const std::uint16_t* from, std::uint16_t* to, int width, std::uint16_t key) {
    CopyKeyedRows(from, 0, to, 0, width, 1, key);
}

void CopyKeyedRows(const std::uint16_t* from, int fromStride, std::uint16_t* to, int toStride,
                   int width, int height, std::uint16_t key) {
    static const RowsCopy chosen = ChooseRowsCopy();
    chosen(from, fromStride, to, toStride, width, height, key);
}

#else

} // namespace

void CopyKeyedRow(const std::uint16_t* from, std::uint16_t* to, int width, std::uint16_t key) {
    CopyKeyedRowScalar(from, to, width, key);
}

void CopyKeyedRows(const std::uint16_t* from, int fromStride, std::uint16_t* to, int toStride,
                   int width, int height, std::uint16_t key) {
    for (int row = 0; row < height; ++row) {
        CopyKeyedRowScalar(from + static_cast<std::ptrdiff_t>(row) * fromStride,
                           to + static_cast<std::ptrdiff_t>(row) * toStride, width, key);
    }
}

#endif

} // namespace platform
