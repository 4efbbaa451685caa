// The 4 x 4 blocks of a quarter turn with SSSE3 byte shuffles: each source row's four pixels are
// spread to one 32-bit lane each, the 4 x 4 lanes transposed, and each destination row's four
// pixels packed back to 12 bytes. Only called when the processor has SSSE3.

#include "core/ssse3_support.h"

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
    // Written out in full rather than as loops over rows: an optimiser that keeps loops would
    // index the rows through memory and test each store's width four times a block.
    visitTransposition<Step>(plan, [=](const SourceRows& sources, int i, int j) {
        const int leftmost = view.leftmost(j);
        const std::size_t offset = kPixelBytes * static_cast<std::size_t>(leftmost);
        __m128i row0, row1, row2, row3;
        if (leftmost <= wideLoadLimit) {
            row0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources.row[0] + offset));
            row1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources.row[1] + offset));
            row2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources.row[2] + offset));
            row3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources.row[3] + offset));
        } else {
            row0 = loadTwelve(sources.row[0] + offset);
            row1 = loadTwelve(sources.row[1] + offset);
            row2 = loadTwelve(sources.row[2] + offset);
            row3 = loadTwelve(sources.row[3] + offset);
        }
        row0 = _mm_shuffle_epi8(row0, spread);
        row1 = _mm_shuffle_epi8(row1, spread);
        row2 = _mm_shuffle_epi8(row2, spread);
        row3 = _mm_shuffle_epi8(row3, spread);
        const __m128i low01 = _mm_unpacklo_epi32(row0, row1);
        const __m128i low23 = _mm_unpacklo_epi32(row2, row3);
        const __m128i high01 = _mm_unpackhi_epi32(row0, row1);
        const __m128i high23 = _mm_unpackhi_epi32(row2, row3);
        // Pixel p of each of the four source rows, packed back to 12 bytes.
        const __m128i pixel0 = _mm_shuffle_epi8(_mm_unpacklo_epi64(low01, low23), pack);
        const __m128i pixel1 = _mm_shuffle_epi8(_mm_unpackhi_epi64(low01, low23), pack);
        const __m128i pixel2 = _mm_shuffle_epi8(_mm_unpacklo_epi64(high01, high23), pack);
        const __m128i pixel3 = _mm_shuffle_epi8(_mm_unpackhi_epi64(high01, high23), pack);
        // Destination row j + m takes pixel m, or pixel 3 - m when the columns run backwards.
        const __m128i first = Step > 0 ? pixel0 : pixel3;
        const __m128i second = Step > 0 ? pixel1 : pixel2;
        const __m128i third = Step > 0 ? pixel2 : pixel1;
        const __m128i fourth = Step > 0 ? pixel3 : pixel0;
        const std::size_t at = kPixelBytes * static_cast<std::size_t>(i);
        std::uint8_t* const* out = view.destination + j;
        if (i <= wideStoreLimit) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[0] + at), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[1] + at), second);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[2] + at), third);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[3] + at), fourth);
        } else {
            storeTwelve(out[0] + at, first);
            storeTwelve(out[1] + at, second);
            storeTwelve(out[2] + at, third);
            storeTwelve(out[3] + at, fourth);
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
