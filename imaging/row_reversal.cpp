#include "imaging/row_reversal.h"

#include "imaging/pixel_quads.h"
#include "core/ssse3_support.h"

#ifdef ZORVIK_SSSE3_PATHS
#include <immintrin.h>
#endif

#include <cstddef>

namespace zorvik {

namespace {

// Destination pixels k = end - 1 down to begin, so that the source is read forward: forward reads
// stream from memory at full speed, backward ones at about half.
void copyReversedPixels(std::uint8_t* destination, const std::uint8_t* source, int begin, int end, int count)
{
    for (int k = end - 1; k >= begin; --k)
        movePixel(destination + kPixelBytes * static_cast<std::size_t>(k),
                  source + kPixelBytes * static_cast<std::size_t>(count - 1 - k));
}

#ifdef ZORVIK_SSSE3_PATHS

// Sixteen pixels are 48 bytes, three whole vectors. Output vector j of a reversed block takes
// its bytes from at most three input vectors; these masks pick them (-128 leaves a zero).
struct BlockMasks {
    alignas(16) std::int8_t lane[3][3][16];
};

constexpr BlockMasks makeBlockMasks()
{
    BlockMasks masks{};
    for (int output = 0; output < 3; ++output)
        for (int input = 0; input < 3; ++input)
            for (int t = 0; t < 16; ++t) {
                const int byte = 16 * output + t;
                const int from = 3 * (15 - byte / 3) + byte % 3;
                masks.lane[output][input][t] =
                    from / 16 == input ? static_cast<std::int8_t>(from % 16) : std::int8_t{-128};
            }
    return masks;
}

constexpr BlockMasks kBlockMasks = makeBlockMasks();

__attribute__((target("ssse3"))) void copyReversedSsse3(std::uint8_t* destination, const std::uint8_t* source,
                                                        int count)
{
    // Blocks start where the destination is 16-byte aligned, so that they use aligned stores.
    int head = 0;
    while (head < count &&
           reinterpret_cast<std::uintptr_t>(destination + kPixelBytes * static_cast<std::size_t>(head)) % 16 != 0)
        ++head;
    const int blocks = (count - head) / 16;
    const int tail = head + 16 * blocks;

    auto mask = [](int output, int input) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(kBlockMasks.lane[output][input]));
    };
    // Output 0 draws on inputs 1 and 2, output 1 on all three, output 2 on inputs 0 and 1.
    const __m128i m01 = mask(0, 1), m02 = mask(0, 2);
    const __m128i m10 = mask(1, 0), m11 = mask(1, 1), m12 = mask(1, 2);
    const __m128i m20 = mask(2, 0), m21 = mask(2, 1);

    // From the destination's end to its start: the source is read forward.
    copyReversedPixels(destination, source, tail, count, count);
    for (int k = tail - 16; k >= head; k -= 16) {
        const auto* in =
            reinterpret_cast<const __m128i*>(source + kPixelBytes * static_cast<std::size_t>(count - 16 - k));
        const __m128i v0 = _mm_loadu_si128(in);
        const __m128i v1 = _mm_loadu_si128(in + 1);
        const __m128i v2 = _mm_loadu_si128(in + 2);
        auto* out = reinterpret_cast<__m128i*>(destination + kPixelBytes * static_cast<std::size_t>(k));
        _mm_store_si128(out, _mm_or_si128(_mm_shuffle_epi8(v1, m01), _mm_shuffle_epi8(v2, m02)));
        _mm_store_si128(out + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, m10), _mm_shuffle_epi8(v1, m11)),
                                              _mm_shuffle_epi8(v2, m12)));
        _mm_store_si128(out + 2, _mm_or_si128(_mm_shuffle_epi8(v0, m20), _mm_shuffle_epi8(v1, m21)));
    }
    copyReversedPixels(destination, source, 0, head, count);
}

#endif

} // namespace

void copyReversedPortable(std::uint8_t* destination, const std::uint8_t* source, int count)
{
    const int quads = count / 4;
    copyReversedPixels(destination, source, 4 * quads, count, count);
    for (int q = quads - 1; q >= 0; --q) {
        const int k = 4 * q;
        const PixelQuad quad = loadQuad(source + kPixelBytes * static_cast<std::size_t>(count - 4 - k));
        storeQuad(destination + kPixelBytes * static_cast<std::size_t>(k), quad.pixel[3], quad.pixel[2], quad.pixel[1],
                  quad.pixel[0]);
    }
}

void copyReversed(std::uint8_t* destination, const std::uint8_t* source, int count)
{
#ifdef ZORVIK_SSSE3_PATHS
    if (processorHasSsse3()) {
        copyReversedSsse3(destination, source, count);
        return;
    }
#endif
    copyReversedPortable(destination, source, count);
}

} // namespace zorvik
