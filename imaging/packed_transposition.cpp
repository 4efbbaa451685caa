#include "imaging/packed_transposition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvik {

namespace {

// Source bytes per row taken in one sweep down the picture. Each sweep writes one byte column into
// 8 x 64 destination rows (4-bit rows: 2 x 64), whose cache lines then stay in the first-level cache
// for the 64 sweeps that fill them, and reads each source cache line about once.
constexpr int kStripeBytes = 64;

// An 8 x 8 bit matrix, row r in byte 7 - r of the word (row 0 highest), column c in bit 7 - c of
// each byte, transposed by three rounds of swapping off-diagonal blocks (1 x 1, 2 x 2, 4 x 4 bits).
inline std::uint64_t transposeBitMatrix(std::uint64_t x)
{
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

// One byte from each of kPixels source rows in, one byte for each of the kPixels source columns
// out: out[k] holds column k of the rows, the first row in its most significant bits.
template <int Bits>
struct PackedBlock;

template <>
struct PackedBlock<1> {
    static constexpr int kPixels = 8;
    static void turn(const std::uint8_t* in, std::uint8_t* out)
    {
        std::uint64_t x = 0;
        for (int r = 0; r < kPixels; ++r)
            x = (x << 8) | in[r];
        x = transposeBitMatrix(x);
        for (int k = 0; k < kPixels; ++k)
            out[k] = static_cast<std::uint8_t>(x >> (56 - 8 * k));
    }
};

template <>
struct PackedBlock<4> {
    static constexpr int kPixels = 2;
    static void turn(const std::uint8_t* in, std::uint8_t* out)
    {
        out[0] = static_cast<std::uint8_t>((in[0] & 0xF0) | (in[1] >> 4));
        out[1] = static_cast<std::uint8_t>((in[0] << 4) | (in[1] & 0x0F));
    }
};

template <int Bits, int Step>
void transposePackedWith(const Transposition& plan)
{
    using Block = PackedBlock<Bits>;
    constexpr int kPixels = Block::kPixels;
    const int width = plan.width();
    const int sourceWidth = plan.sourceWidth;
    const int groups = static_cast<int>((static_cast<std::int64_t>(width) + kPixels - 1) / kPixels);
    const int sourceBytes = static_cast<int>((static_cast<std::int64_t>(sourceWidth) + kPixels - 1) / kPixels);
    // Stands in for the rows missing from the last group, so that the bits past the end of each
    // destination row are written as zero.
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(sourceBytes), 0);
    // Plain pointers: byte stores may alias anything, and would make the vectors' data reloaded.
    const std::uint8_t* const* sourceRows = plan.rows.data();
    std::uint8_t* const* destination = plan.destination.data();
    const int firstColumn = plan.firstColumn;
    for (int stripe = 0; stripe < sourceBytes; stripe += kStripeBytes) {
        const int stripeEnd = std::min(stripe + kStripeBytes, sourceBytes);
        for (int g = 0; g < groups; ++g) {
            const std::uint8_t* rows[kPixels];
            for (int r = 0; r < kPixels; ++r) {
                const int i = g * kPixels + r;
                rows[r] = i < width ? sourceRows[i] : blank.data();
            }
            for (int b = stripe; b < stripeEnd; ++b) {
                std::uint8_t in[kPixels];
                std::uint8_t out[kPixels];
                for (int r = 0; r < kPixels; ++r)
                    in[r] = rows[r][b];
                Block::turn(in, out);
                // The padding bits of the source row's last byte have no destination row.
                const int columns = std::min(kPixels, sourceWidth - b * kPixels);
                for (int k = 0; k < columns; ++k) {
                    const int column = b * kPixels + k;
                    destination[Step * (column - firstColumn)][g] = out[k];
                }
            }
        }
    }
}

template <int Bits>
void transposePackedBits(const Transposition& plan)
{
    if (plan.step > 0)
        transposePackedWith<Bits, 1>(plan);
    else
        transposePackedWith<Bits, -1>(plan);
}

} // namespace

void transposePacked(const Transposition& plan, int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        transposePackedBits<1>(plan);
    else if (bitsPerPixel == 4)
        transposePackedBits<4>(plan);
}

} // namespace zorvik
