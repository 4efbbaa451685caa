#include "imaging/byte_pixel_transposition.h"

#include "imaging/transposition_tiles.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zorvik {

namespace {

// Four 8-bit pixels of each of four rows, one word each (first pixel lowest), turned into the four
// words of the columns: column p holds pixel p of each row, the first row lowest.
inline void transposeByteQuads(std::uint32_t (&w)[4])
{
    const std::uint32_t t0 = (w[0] & 0x00FF00FFu) | ((w[1] << 8) & 0xFF00FF00u);
    const std::uint32_t t1 = ((w[0] >> 8) & 0x00FF00FFu) | (w[1] & 0xFF00FF00u);
    const std::uint32_t t2 = (w[2] & 0x00FF00FFu) | ((w[3] << 8) & 0xFF00FF00u);
    const std::uint32_t t3 = ((w[2] >> 8) & 0x00FF00FFu) | (w[3] & 0xFF00FF00u);
    w[0] = (t0 & 0xFFFFu) | (t2 << 16);
    w[1] = (t1 & 0xFFFFu) | (t3 << 16);
    w[2] = (t0 >> 16) | (t2 & 0xFFFF0000u);
    w[3] = (t1 >> 16) | (t3 & 0xFFFF0000u);
}

// 8-bit blocks in general registers: one word load per source row and one word store per
// destination row, where byte-wise copies through memory ran several times slower.
template <int Step>
void transposeGreyWith(const Transposition& plan)
{
    const TranspositionView<Step> view(plan);
    visitTransposition<Step, 1>(plan, [view](const SourceRows& sources, int i, int j) {
        const std::size_t offset = static_cast<std::size_t>(view.leftmost(j));
        std::uint32_t words[4];
        for (int k = 0; k < 4; ++k)
            std::memcpy(&words[k], sources.row[k] + offset, sizeof words[k]);
        transposeByteQuads(words);
        for (int m = 0; m < 4; ++m)
            std::memcpy(view.destination[j + m] + i, &words[TranspositionView<Step>::pick(m)], sizeof words[0]);
    });
}

template <int PixelBytes, int Step>
void transposeWith(const Transposition& plan)
{
    static constexpr std::size_t kRunBytes = 4 * PixelBytes; // static: a lambda reads it uncaptured
    const TranspositionView<Step> view(plan);
    visitTransposition<Step, PixelBytes>(plan, [view](const SourceRows& sources, int i, int j) {
        // Fixed-size copies through small arrays: the compiler keeps them in registers and moves
        // each row's four pixels with one load and each destination row's with one store.
        const std::size_t offset = PixelBytes * static_cast<std::size_t>(view.leftmost(j));
        std::uint8_t runs[4][kRunBytes];
        for (int k = 0; k < 4; ++k)
            std::memcpy(runs[k], sources.row[k] + offset, kRunBytes);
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
    if constexpr (PixelBytes == 1 && std::endian::native == std::endian::little) {
        if (plan.step > 0)
            transposeGreyWith<1>(plan);
        else
            transposeGreyWith<-1>(plan);
        return;
    }
    if (plan.step > 0)
        transposeWith<PixelBytes, 1>(plan);
    else
        transposeWith<PixelBytes, -1>(plan);
}

} // namespace

void transposeBytePixels(const Transposition& plan, int pixelBytes)
{
    switch (pixelBytes) {
        case 1:
            transposeSized<1>(plan);
            break;
        case 2:
            transposeSized<2>(plan);
            break;
        case 3:
            transpose(plan);
            break;
        case 4:
            transposeSized<4>(plan);
            break;
        default:
            break;
    }
}

} // namespace zorvik
