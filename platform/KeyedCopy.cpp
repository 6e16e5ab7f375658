#include "platform/KeyedCopy.h"

#include <algorithm>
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

void CopyKeyedRowsScalar(const std::uint16_t* from, std::ptrdiff_t fromStride, std::uint16_t* to,
                         std::ptrdiff_t toStride, int width, int height, std::uint16_t key) {
    for (int row = 0; row < height; ++row, from += fromStride, to += toStride) {
        CopyKeyedRowScalar(from, to, width, key);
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
    // The tail runs legacy SSE code: with the upper halves of the YMM registers still dirty,
    // every one of its instructions would pay for a merge with them.
    _mm256_zeroupper();
    CopyKeyedRowSse2(from + col, to + col, width - col, key);
}

#define WOBBLE_AVX512 __attribute__((target("avx512f,avx512bw,bmi2")))

// Up to thirty-two pixels, those of left, with no read of the target: the store itself skips
// the key's pixels, and the pixels outside left are neither read nor written.
WOBBLE_AVX512 inline void CopyKeyedStepAvx512(const std::uint16_t* from, std::uint16_t* to,
                                              __mmask32 left, __m512i keys) {
    const __m512i source = _mm512_maskz_loadu_epi16(left, from);
    _mm512_mask_storeu_epi16(to, _mm512_mask_cmpneq_epi16_mask(left, source, keys), source);
}

// The first count pixels of a step, at most 32 (the index of bzhi is taken modulo 256).
WOBBLE_AVX512 inline __mmask32 PixelsLeft(int count) {
    return _cvtu32_mask32(_bzhi_u32(~0U, static_cast<unsigned>(std::min(count, 32))));
}

// Two rows go side by side, so that the work of one fills the waits of the other.
WOBBLE_AVX512 void CopyKeyedRowsAvx512(const std::uint16_t* from, std::ptrdiff_t fromStride,
                                       std::uint16_t* to, std::ptrdiff_t toStride, int width,
                                       int height, std::uint16_t key) {
    const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
    int row = 0;
    for (; row + 2 <= height; row += 2, from += 2 * fromStride, to += 2 * toStride) {
        for (int col = 0; col < width; col += 32) {
            const __mmask32 left = PixelsLeft(width - col);
            CopyKeyedStepAvx512(from + col, to + col, left, keys);
            CopyKeyedStepAvx512(from + fromStride + col, to + toStride + col, left, keys);
        }
    }
    if (row < height) {
        for (int col = 0; col < width; col += 32) {
            CopyKeyedStepAvx512(from + col, to + col, PixelsLeft(width - col), keys);
        }
    }
}

#undef WOBBLE_AVX512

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

#endif

} // namespace

std::vector<KeyedCopyPath> KeyedCopyPaths() {
    std::vector<KeyedCopyPath> paths{{"scalar", CopyKeyedRowsScalar}};
#ifdef WOBBLE_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) {
        paths.push_back({"sse2", CopyKeyedRowsSse2});
    }
    if (__builtin_cpu_supports("avx2")) {
        paths.push_back({"avx2", CopyKeyedRowsAvx2});
    }
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2")) {
        paths.push_back({"avx512", CopyKeyedRowsAvx512});
    }
#endif
    return paths;
}

void CopyKeyedRow(const std::uint16_t* from, std::uint16_t* to, int width, std::uint16_t key) {
    CopyKeyedRows(from, 0, to, 0, width, 1, key);
}

void CopyKeyedRows(const std::uint16_t* from, int fromStride, std::uint16_t* to, int toStride,
                   int width, int height, std::uint16_t key) {
    static const auto chosen = KeyedCopyPaths().back().copy;
    chosen(from, fromStride, to, toStride, width, height, key);
}

} // namespace platform
