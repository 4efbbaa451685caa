// Two rows halved with SSSE3 byte shuffles: the bytes of each 2x2 block's top pair and bottom pair
// are put side by side, so that one multiply-add gives the pair sums and one shift the pair
// minima in 16-bit lanes, where the blend is worked out for eight channel values at once. Only
// called when the processor has SSSE3; the results are those of blendOfBlock to the bit.

#include "core/ssse3_support.h"

#ifdef ZORVIK_SSSE3_PATHS

#include "render/halving_ssse3.h"

#include <tmmintrin.h>

#include <cstring>

// Everything defined from here on may use SSSE3 instructions.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

namespace zorvik {
namespace {

// Eight blocks whose top pairs are the byte pairs of `top` and bottom pairs those of `bottom`:
// blendOfBlock of each, in 16-bit lanes.
inline __m128i blendPairs(__m128i top, __m128i bottom)
{
    const __m128i sums =
        _mm_add_epi16(_mm_maddubs_epi16(top, _mm_set1_epi8(1)), _mm_maddubs_epi16(bottom, _mm_set1_epi8(1)));
    const __m128i lower = _mm_min_epu8(top, bottom);
    // The high byte of each lane meets a zero and drops out.
    const __m128i darkest = _mm_min_epu8(lower, _mm_srli_epi16(lower, 8));
    const __m128i blend =
        _mm_add_epi16(_mm_mullo_epi16(sums, _mm_set1_epi16(3)), _mm_mullo_epi16(darkest, _mm_set1_epi16(20)));
    return _mm_srli_epi16(_mm_add_epi16(blend, _mm_set1_epi16(16)), 5);
}

inline __m128i load(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Grey: the pairs are already side by side. Sixteen blocks a step.
int halveGrey(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int pairs)
{
    int x = 0;
    for (; x + 16 <= pairs; x += 16) {
        const __m128i low = blendPairs(load(top + 2 * x), load(bottom + 2 * x));
        const __m128i high = blendPairs(load(top + 2 * x + 16), load(bottom + 2 * x + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    return x;
}

// B,G,R: twelve bytes of each row give two blocks, their channels paired in six lanes. Four
// blocks a step.
int halveColour(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int pairs)
{
    const __m128i pairUp = _mm_setr_epi8(0, 3, 1, 4, 2, 5, 6, 9, 7, 10, 8, 11, -1, -1, -1, -1);
    const __m128i close = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1);
    auto twoBlocks = [&](int x) {
        const std::size_t at = 6 * static_cast<std::size_t>(x);
        return blendPairs(_mm_shuffle_epi8(load(top + at), pairUp), _mm_shuffle_epi8(load(bottom + at), pairUp));
    };
    int x = 0;
    // The second load reads 16 bytes from block x + 2, four past the pixels it uses.
    for (; x + 5 <= pairs; x += 4) {
        const __m128i packed = _mm_shuffle_epi8(_mm_packus_epi16(twoBlocks(x), twoBlocks(x + 2)), close);
        std::uint8_t* to = out + 3 * static_cast<std::size_t>(x);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), packed);
        const std::int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
        std::memcpy(to + 8, &last, sizeof last);
    }
    return x;
}

// B,G,R,X: sixteen bytes of each row give two blocks, their channels paired in eight lanes. Four
// blocks a step.
int halveFourBytes(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int pairs)
{
    const __m128i pairUp = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    auto twoBlocks = [&](int x) {
        const std::size_t at = 8 * static_cast<std::size_t>(x);
        return blendPairs(_mm_shuffle_epi8(load(top + at), pairUp), _mm_shuffle_epi8(load(bottom + at), pairUp));
    };
    int x = 0;
    for (; x + 4 <= pairs; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * static_cast<std::size_t>(x)),
                         _mm_packus_epi16(twoBlocks(x), twoBlocks(x + 2)));
    return x;
}

} // namespace

int halveBlocksSsse3(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int pairs, int bytes)
{
    switch (bytes) {
        case 1:
            return halveGrey(top, bottom, out, pairs);
        case 3:
            return halveColour(top, bottom, out, pairs);
        case 4:
            return halveFourBytes(top, bottom, out, pairs);
        default:
            return 0;
    }
}

} // namespace zorvik

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
