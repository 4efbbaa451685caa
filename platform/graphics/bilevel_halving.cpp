#include "platform/graphics/bilevel_halving.h"

#include "platform/graphics/halving.h"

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

} // namespace

void halveBilevelRow(const Raster& source, int y, int first, int count, std::uint8_t* out, int bytes)
{
    // The halved block for each count of set pixels, 0 to 4.
    std::uint8_t blocks[5][3] = {};
    const std::array<int, 3> clear = channelsOf(source, 0);
    const std::array<int, 3> set = channelsOf(source, 1);
    for (int ones = 0; ones <= 4; ++ones)
        for (int c = 0; c < 3; ++c) {
            const int darkest = ones == 0 ? clear[c] : ones == 4 ? set[c] : std::min(clear[c], set[c]);
            blocks[ones][c] = static_cast<std::uint8_t>(blendOfBlock((4 - ones) * clear[c] + ones * set[c], darkest));
        }

    const std::uint8_t* top = source.scanLine(2 * y);
    const std::uint8_t* bottom = source.scanLine(std::min(2 * y + 1, source.height() - 1));
    const int width = source.width();
    const int end = first + count;
    int x = first;
    while (x < end) {
        const int sx = 2 * x;
        // Four blocks from one byte of each row, where the byte lies wholly within the picture.
        if ((sx & 7) == 0 && x + 4 <= end && sx + 8 <= width) {
            const std::uint32_t ones = kPairCounts[top[sx >> 3]] + kPairCounts[bottom[sx >> 3]];
            for (int pair = 0; pair < 4; ++pair) {
                const std::uint8_t* block = blocks[(ones >> (8 * pair)) & 0xFFu];
                for (int c = 0; c < bytes; ++c)
                    *out++ = block[c];
            }
            x += 4;
            continue;
        }
        // An odd last column counts twice, as an odd last row already does.
        const int right = std::min(sx + 1, width - 1);
        const int ones = bitAt(top, sx) + bitAt(top, right) + bitAt(bottom, sx) + bitAt(bottom, right);
        for (int c = 0; c < bytes; ++c)
            *out++ = blocks[ones][c];
        ++x;
    }
}

} // namespace zorvik
