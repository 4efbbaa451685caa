// The 4 x 4 blocks of a quarter turn with SSSE3 byte shuffles: each source row's four pixels are
// spread to one 32-bit lane each, the 4 x 4 lanes transposed, and each destination row's four
// pixels packed back to 12 bytes. Only called when the processor has SSSE3.

#include "platform/graphics/ssse3_support.h"

#ifdef ZORVIK_SSSE3_PATHS

#include "imaging/pixel_quads.h"
#include "imaging/transposition.h"

#include <tmmintrin.h>

#include <algorithm>
#include <cstring>

// Everything defined from here on may use SSSE3 instructions.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

// Included here so that its template, instantiated below, is compiled for SSSE3 as well.
#include "imaging/transposition_tiles.h"

namespace zorvik {

namespace {

inline __m128i loadTwelve(const std::uint8_t* source)
{
    std::int32_t high;
    std::memcpy(&high, source + 8, sizeof high);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source)), _mm_cvtsi32_si128(high));
}

inline void storeTwelve(std::uint8_t* destination, __m128i pixels)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destination), pixels);
    const std::int32_t high = _mm_cvtsi128_si32(_mm_srli_si128(pixels, 8));
    std::memcpy(destination + 8, &high, sizeof high);
}

} // namespace

namespace {

template <int Step>
void transposeSsse3With(const Transposition& plan)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // A 16-byte load reads four bytes past the four pixels, a 16-byte store writes four bytes
    // past them. Both stay inside the row's pixels up to these limits; a store's extra bytes
    // land on pixels that a later block or the strip pass writes properly.
    const int wideLoadLimit = plan.sourceWidth - 6;
    const int wideStoreLimit = plan.width() - 6;
    const TranspositionView<Step> view(plan);
    visitTransposition<Step>(plan, [=](int i, int j) {
        const int leftmost = view.leftmost(j);
        const std::size_t offset = kPixelBytes * static_cast<std::size_t>(leftmost);
        const bool wideLoad = leftmost <= wideLoadLimit;
        auto spreadRow = [&](int k) {
            const std::uint8_t* in = view.rows[i + k] + offset;
            return _mm_shuffle_epi8(wideLoad ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)) : loadTwelve(in),
                                    spread);
        };
        const __m128i row0 = spreadRow(0), row1 = spreadRow(1), row2 = spreadRow(2), row3 = spreadRow(3);
        const __m128i low01 = _mm_unpacklo_epi32(row0, row1);
        const __m128i low23 = _mm_unpacklo_epi32(row2, row3);
        const __m128i high01 = _mm_unpackhi_epi32(row0, row1);
        const __m128i high23 = _mm_unpackhi_epi32(row2, row3);
        // columns[p]: pixel p of each of the four source rows.
        const __m128i columns[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                                    _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
        const bool wideStore = i <= wideStoreLimit;
        for (int m = 0; m < 4; ++m) {
            const __m128i packed = _mm_shuffle_epi8(columns[TranspositionView<Step>::pick(m)], pack);
            std::uint8_t* out = view.destination[j + m] + kPixelBytes * static_cast<std::size_t>(i);
            if (wideStore)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
            else
                storeTwelve(out, packed);
        }
    });
}

} // namespace

void transposeSsse3(const Transposition& plan)
{
    if (plan.step > 0)
        transposeSsse3With<1>(plan);
    else
        transposeSsse3With<-1>(plan);
}

} // namespace zorvik

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
