#include "render/bilevel_halving.h"

#include "render/halving.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

// For each byte of a row, how many of each of its four pixel pairs are set, leftmost pair in the
// lowest byte: adding the entries of two rows counts the four blocks under them.
constexpr std::array<std::uint32_t, 256> pairCounts()
{
    std::array<std::uint32_t, 256> counts{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned pair = 0; pair < 4; ++pair) {
            const unsigned bits = (byte >> (6 - 2 * pair)) & 3u;
            counts[byte] |= ((bits & 1u) + (bits >> 1)) << (8 * pair);
        }
    return counts;
}

constexpr std::array<std::uint32_t, 256> kPairCounts = pairCounts();

// For each byte, the counts of set pixels of pairs `pair` and `pair` + 1 as c0 + 5 c1: adding
// the entries of two rows gives the two blocks under them as one base-5 number.
constexpr std::array<std::uint8_t, 256> pairCountsBase5(int pair)
{
    std::array<std::uint8_t, 256> counts{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned fields = kPairCounts[byte] >> (8 * pair);
        counts[byte] = static_cast<std::uint8_t>((fields & 0xFFu) + 5 * ((fields >> 8) & 0xFFu));
    }
    return counts;
}

constexpr std::array<std::uint8_t, 256> kLeftBlocks = pairCountsBase5(0);
constexpr std::array<std::uint8_t, 256> kRightBlocks = pairCountsBase5(2);

using BlockValues = std::array<std::array<std::uint8_t, 3>, 5>;

// Channels of palette entry `index` as B,G,R; an index past a short palette reads as black.
std::array<int, 3> channelsOf(const Raster& source, int index)
{
    const std::vector<PaletteEntry>& palette = source.palette();
    if (static_cast<std::size_t>(index) >= palette.size())
        return {0, 0, 0};
    const PaletteEntry& entry = palette[static_cast<std::size_t>(index)];
    return {entry.blue, entry.green, entry.red};
}

int bitAt(const std::uint8_t* row, int x)
{
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// The halved block, B,G,R, for each count of set pixels in it, 0 to 4.
BlockValues blockValues(const Raster& source)
{
    BlockValues blocks{};
    const std::array<int, 3> clear = channelsOf(source, 0);
    const std::array<int, 3> set = channelsOf(source, 1);
    for (int ones = 0; ones <= 4; ++ones)
        for (int c = 0; c < 3; ++c) {
            const int darkest = ones == 0 ? clear[c] : ones == 4 ? set[c] : std::min(clear[c], set[c]);
            blocks[ones][c] = static_cast<std::uint8_t>(blendOfBlock((4 - ones) * clear[c] + ones * set[c], darkest));
        }
    return blocks;
}

template <int kBytes>
void quarterCells(const std::uint8_t* const rows[4], int wholeBytes,
                  const std::array<std::array<std::uint8_t, 3>, 625>& cells, std::uint8_t* out)
{
    for (int b = 0; b < wholeBytes; ++b) {
        const int left = kLeftBlocks[rows[0][b]] + kLeftBlocks[rows[1][b]] +
                         25 * (kLeftBlocks[rows[2][b]] + kLeftBlocks[rows[3][b]]);
        const int right = kRightBlocks[rows[0][b]] + kRightBlocks[rows[1][b]] +
                          25 * (kRightBlocks[rows[2][b]] + kRightBlocks[rows[3][b]]);
        for (int c = 0; c < kBytes; ++c) {
            out[2 * b * kBytes + c] = cells[static_cast<std::size_t>(left)][static_cast<std::size_t>(c)];
            out[(2 * b + 1) * kBytes + c] = cells[static_cast<std::size_t>(right)][static_cast<std::size_t>(c)];
        }
    }
}

} // namespace

BilevelQuartering::BilevelQuartering(const Raster& source, int bytes) : source_(source), bytes_(bytes)
{
    // The twice-halved pixel of four blocks with a, b, c and d set pixels, at a + 5b + 25c + 125d.
    const BlockValues blocks = blockValues(source);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c) {
            const int values[4] = {blocks[i % 5][c], blocks[i / 5 % 5][c], blocks[i / 25 % 5][c], blocks[i / 125][c]};
            const int darkest = std::min(std::min(values[0], values[1]), std::min(values[2], values[3]));
            cells_[i][c] =
                static_cast<std::uint8_t>(blendOfBlock(values[0] + values[1] + values[2] + values[3], darkest));
        }
}

int BilevelQuartering::row(int y, std::uint8_t* out) const
{
    if (4 * y + 3 >= source_.height())
        return 0;
    const std::uint8_t* const rows[4] = {source_.scanLine(4 * y), source_.scanLine(4 * y + 1),
                                         source_.scanLine(4 * y + 2), source_.scanLine(4 * y + 3)};
    const int wholeBytes = source_.width() / 8;
    if (bytes_ == 1)
        quarterCells<1>(rows, wholeBytes, cells_, out);
    else
        quarterCells<3>(rows, wholeBytes, cells_, out);
    return 2 * wholeBytes;
}

namespace {

template <int kBytes>
void halveRowOf(const Raster& source, int y, int first, int count, std::uint8_t* out)
{
    const BlockValues blocks = blockValues(source);
    const std::uint8_t* top = source.scanLine(2 * y);
    const std::uint8_t* bottom = source.scanLine(std::min(2 * y + 1, source.height() - 1));
    const int width = source.width();
    // An odd last column counts twice, as an odd last row already does.
    auto onePixel = [&](int x) {
        const int sx = 2 * x;
        const int right = std::min(sx + 1, width - 1);
        const int ones = bitAt(top, sx) + bitAt(top, right) + bitAt(bottom, sx) + bitAt(bottom, right);
        for (int c = 0; c < kBytes; ++c)
            *out++ = blocks[static_cast<std::size_t>(ones)][static_cast<std::size_t>(c)];
    };
    const int end = first + count;
    int x = first;
    for (; x < end && x % 4 != 0; ++x)
        onePixel(x);
    // Four blocks from one byte of each row, where the byte lies wholly within the picture.
    for (; x + 4 <= end && 2 * x + 8 <= width; x += 4) {
        const std::uint32_t ones = kPairCounts[top[x / 4]] + kPairCounts[bottom[x / 4]];
        for (int pair = 0; pair < 4; ++pair)
            for (int c = 0; c < kBytes; ++c)
                *out++ = blocks[(ones >> (8 * pair)) & 0xFFu][static_cast<std::size_t>(c)];
    }
    for (; x < end; ++x)
        onePixel(x);
}

} // namespace

void halveBilevelRow(const Raster& source, int y, int first, int count, std::uint8_t* out, int bytes)
{
    if (bytes == 1)
        halveRowOf<1>(source, y, first, count, out);
    else
        halveRowOf<3>(source, y, first, count, out);
}

} // namespace zorvik
