#include "imaging/byte_pixel_transposition.h"

#include "imaging/transposition_tiles.h"

#include <cstring>

namespace zorvik {

namespace {

template <int PixelBytes, int Step>
void transposeWith(const Transposition& plan)
{
    constexpr std::size_t kRunBytes = 4 * PixelBytes;
    const TranspositionView<Step> view(plan);
    visitTransposition<Step, PixelBytes>(plan, [view](int i, int j) {
        // Fixed-size copies through small arrays: the compiler keeps them in registers and moves
        // each row's four pixels with one load and each destination row's with one store.
        const std::size_t offset = PixelBytes * static_cast<std::size_t>(view.leftmost(j));
        std::uint8_t runs[4][kRunBytes];
        for (int k = 0; k < 4; ++k)
            std::memcpy(runs[k], view.rows[i + k] + offset, kRunBytes);
        for (int m = 0; m < 4; ++m) {
            const std::size_t from = PixelBytes * static_cast<std::size_t>(TranspositionView<Step>::pick(m));
            std::uint8_t out[kRunBytes];
            for (int k = 0; k < 4; ++k)
                std::memcpy(out + PixelBytes * k, runs[k] + from, PixelBytes);
            std::memcpy(view.destination[j + m] + PixelBytes * static_cast<std::size_t>(i), out, kRunBytes);
        }
    });
}

template <int PixelBytes>
void transposeSized(const Transposition& plan)
{
    if (plan.step > 0)
        transposeWith<PixelBytes, 1>(plan);
    else
        transposeWith<PixelBytes, -1>(plan);
}

} // namespace

void transposeBytePixels(const Transposition& plan, int pixelBytes)
{
    switch (pixelBytes) {
    case 1: transposeSized<1>(plan); break;
    case 2: transposeSized<2>(plan); break;
    case 3: transpose(plan); break;
    case 4: transposeSized<4>(plan); break;
    default: break;
    }
}

} // namespace zorvik
