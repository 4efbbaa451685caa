#include "imaging/packed_transposition.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The words of the bit-block transposes are built one at a time in general registers. Left to
// itself the compiler pairs them into vector registers through memory, and each such load waits
// for the two stores before it to drain: the turn ran at less than half its speed.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-vectorize")
#endif

namespace zorvik {

namespace {

// Destination bytes per row written in one sweep down the source rows: a whole cache line, so that
// each destination line is fetched and written back once. The sweep reads 8 x 64 source rows
// (4-bit rows: 2 x 64) side by side, one cache line of each at a time.
constexpr int kSweepGroups = 64;
// Groups turned before their bytes are stored: each destination row then takes one 8-byte store
// instead of eight single bytes, each to a line the cache may have to fetch.
constexpr int kBatchGroups = 8;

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

// Eight bytes of a row as one word, the first byte highest.
inline std::uint64_t loadHighFirst(const std::uint8_t* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

// The first `count` bytes of the word, highest first.
inline void storeHighFirst(std::uint8_t* bytes, std::uint64_t word, int count)
{
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    if (count == 8)
        std::memcpy(bytes, &word, sizeof word);
    else
        std::memcpy(bytes, &word, static_cast<std::size_t>(count));
}

// Eight words as an 8 x 8 byte matrix, byte q of word r highest first, transposed in place: word q
// then holds byte q of every word, so one word load per row serves eight bit blocks.
inline void transposeByteMatrix(std::uint64_t (&w)[8])
{
    for (int r = 0; r < 4; ++r) {
        const std::uint64_t t = (w[r] ^ (w[r + 4] >> 32)) & 0x00000000FFFFFFFFULL;
        w[r] ^= t;
        w[r + 4] ^= t << 32;
    }
    for (int r : {0, 1, 4, 5}) {
        const std::uint64_t t = (w[r] ^ (w[r + 2] >> 16)) & 0x0000FFFF0000FFFFULL;
        w[r] ^= t;
        w[r + 2] ^= t << 16;
    }
    for (int r = 0; r < 8; r += 2) {
        const std::uint64_t t = (w[r] ^ (w[r + 1] >> 8)) & 0x00FF00FF00FF00FFULL;
        w[r] ^= t;
        w[r + 1] ^= t << 8;
    }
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

// One sweep: kSweepGroups groups of source rows (the last sweep may have fewer), turned into bytes
// sweep .. sweepEnd - 1 of every destination row.
struct Sweep {
    // kPixels rows a group, rows past the picture's last standing in as blank ones.
    const std::uint8_t* rows[kSweepGroups * 8];
    std::uint8_t* const* destination;
    int firstColumn;
    int sourceWidth;
    int sweep;
    int sweepEnd;
};

template <int Step>
std::uint8_t* destinationRow(const Sweep& s, int column)
{
    return s.destination[Step * (column - s.firstColumn)];
}

// Bilevel source bytes b .. b + 7 of every row of the sweep. Groups are taken eight at a time: a
// word load per row brings in eight bit blocks, and the eight groups' bytes for one destination row
// leave as one word store.
template <int Step>
void turnBitWords(const Sweep& s, int b)
{
    // Each destination row is written a few bytes at a time from far apart: the lines the next
    // call writes are asked for now, so that their stores need not wait for them.
    const int nextColumns = static_cast<int>(std::min<std::int64_t>(64, s.sourceWidth - 8 * (std::int64_t{b} + 8)));
    for (int k = 0; k < nextColumns; ++k)
        __builtin_prefetch(destinationRow<Step>(s, 8 * (b + 8) + k) + s.sweep, 1);
    for (int g = s.sweep; g < s.sweepEnd; g += kBatchGroups) {
        std::uint64_t blocks[kBatchGroups][8];
        for (int h = 0; h < kBatchGroups; ++h) {
            const std::uint8_t* const* rows = s.rows + (g - s.sweep + h) * 8;
            for (int r = 0; r < 8; ++r) {
                // The rows are read side by side, a pattern the hardware does not foresee: their
                // next cache lines are asked for one line ahead.
                __builtin_prefetch(rows[r] + b + 64);
                blocks[h][r] = loadHighFirst(rows[r] + b);
            }
            // blocks[h][q]: the 8 x 8 bit block of source byte b + q in group g + h.
            transposeByteMatrix(blocks[h]);
        }
        const int batch = std::min(kBatchGroups, s.sweepEnd - g);
        for (int q = 0; q < 8; ++q) {
            std::uint64_t turned[kBatchGroups];
            for (int h = 0; h < kBatchGroups; ++h)
                turned[h] = transposeBitMatrix(blocks[h][q]);
            // turned[k]: group g's byte, then g + 1's ..., for the destination row of column 8 (b + q) + k.
            transposeByteMatrix(turned);
            const int columns = std::min(8, s.sourceWidth - 8 * (b + q));
            for (int k = 0; k < columns; ++k)
                storeHighFirst(destinationRow<Step>(s, 8 * (b + q) + k) + g, turned[k], batch);
        }
    }
}

// Source byte b of every row of the sweep, one block at a time.
template <int Bits, int Step>
void turnBytes(const Sweep& s, int b)
{
    using Block = PackedBlock<Bits>;
    constexpr int kPixels = Block::kPixels;
    // The padding bits of the source row's last byte have no destination row.
    const int columns = std::min(kPixels, s.sourceWidth - b * kPixels);
    for (int g = s.sweep; g < s.sweepEnd; ++g) {
        const std::uint8_t* const* rows = s.rows + (g - s.sweep) * kPixels;
        std::uint8_t in[kPixels];
        std::uint8_t out[kPixels];
        for (int r = 0; r < kPixels; ++r)
            in[r] = rows[r][b];
        Block::turn(in, out);
        for (int k = 0; k < columns; ++k)
            destinationRow<Step>(s, b * kPixels + k)[g] = out[k];
    }
}

template <int Bits, int Step>
void transposePackedWith(const Transposition& plan)
{
    constexpr int kPixels = PackedBlock<Bits>::kPixels;
    const int width = plan.width();
    const int groups = static_cast<int>((static_cast<std::int64_t>(width) + kPixels - 1) / kPixels);
    const int sourceBytes = static_cast<int>((static_cast<std::int64_t>(plan.sourceWidth) + kPixels - 1) / kPixels);
    // Stands in for the rows missing from the last group, so that the bits past the end of each
    // destination row are written as zero; long enough for the word loads and their prefetches.
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(sourceBytes) + 64, 0);
    Sweep s;
    s.destination = plan.destination.data();
    s.firstColumn = plan.firstColumn;
    s.sourceWidth = plan.sourceWidth;
    for (s.sweep = 0; s.sweep < groups; s.sweep += kSweepGroups) {
        s.sweepEnd = std::min(s.sweep + kSweepGroups, groups);
        for (int r = 0; r < kSweepGroups * kPixels; ++r) {
            const std::int64_t i = static_cast<std::int64_t>(s.sweep) * kPixels + r;
            s.rows[r] = i < width ? plan.rows[static_cast<std::size_t>(i)] : blank.data();
        }
        int b = 0;
        if constexpr (Bits == 1)
            for (; b + 8 <= sourceBytes; b += 8)
                turnBitWords<Step>(s, b);
        for (; b < sourceBytes; ++b)
            turnBytes<Bits, Step>(s, b);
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
