/*
 * Shrinks a raster to half or a quarter of its size, each 2x2 block becoming one pixel. halveRow
 * is the hub: it sends 1-bit rows to the table code, grey ramps and 24-bit or 32-bit rows to
 * halveByteRows, and the other formats to a slower loop over colours. The routes must write the
 * format that halvedFormat names. Quartering halves two rows into a small buffer and halves those
 * again, which works because a halved format is itself one that halves by bytes.
 */
#include "render/halving.h"

#include "render/bilevel_halving.h"
#include "render/halving_ssse3.h"
#include "core/ssse3_support.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zorvik {
namespace {

// Entry i must be the grey i, so that averaging indices averages their greys. A palette shorter
// than 256 fails even if the entries it has fit.
bool isGreyRamp(const Raster& raster)
{
    if (raster.pixelFormat() != PixelFormat::Bits8)
        return false;
    const std::vector<PaletteEntry>& palette = raster.palette();
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] != PaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)})
            return false;
    return palette.size() == 256;
}

bool hasOnlyGreys(const Raster& raster)
{
    const std::vector<PaletteEntry>& palette = raster.palette();
    return std::all_of(palette.begin(), palette.end(),
                       [](const PaletteEntry& c) { return c.red == c.green && c.green == c.blue; });
}

// Blocks from `first` on, as plain loops with the pixel size known.
template <int kBytes>
void halveRowsOf(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth, int first)
{
    const int pairs = sourceWidth / 2;
    for (int x = first; x < pairs; ++x)
        for (int c = 0; c < kBytes; ++c) {
            const int i = 2 * x * kBytes + c;
            const int darkest = std::min(std::min(top[i], top[i + kBytes]), std::min(bottom[i], bottom[i + kBytes]));
            // A column of 0 beside one of 255 sums to 510 and gives (1530 + 0 + 16) >> 5 = 48.
            // Four 255s give 255, so the cast loses nothing.
            out[x * kBytes + c] = static_cast<std::uint8_t>(
                blendOfBlock(top[i] + top[i + kBytes] + bottom[i] + bottom[i + kBytes], darkest));
        }
    // Runs even when `first` equals `pairs`, so the odd column is still done after another routine
    // did the whole blocks. For 200 over 100 the sum is 600 and the darkest 100: (1800 + 2000 +
    // 16) >> 5 = 119.
    if (sourceWidth % 2)
        for (int c = 0; c < kBytes; ++c) {
            const int i = (sourceWidth - 1) * kBytes + c;
            out[pairs * kBytes + c] =
                static_cast<std::uint8_t>(blendOfBlock(2 * (top[i] + bottom[i]), std::min(top[i], bottom[i])));
        }
}

// Any other format: by colour, pixel by pixel, into 8-bit grey or 24-bit colour.
void halveRowByColour(const Raster& source, int y, int first, int count, std::uint8_t* out, bool grey)
{
    const int rows[2] = {2 * y, std::min(2 * y + 1, source.height() - 1)};
    for (int x = first; x < first + count; ++x) {
        const int columns[2] = {2 * x, std::min(2 * x + 1, source.width() - 1)};
        int sums[3] = {0, 0, 0};
        int darkest[3] = {255, 255, 255};
        for (const int sy : rows)
            for (const int sx : columns) {
                const PaletteEntry colour = source.pixelColor(sx, sy);
                const int channels[3] = {colour.blue, colour.green, colour.red};
                for (int c = 0; c < 3; ++c) {
                    sums[c] += channels[c];
                    darkest[c] = std::min(darkest[c], channels[c]);
                }
            }
        const int channels = grey ? 1 : 3;
        // Grey writes the blue result alone, which stands for all three because halvedFormat picks
        // grey here only when the palette's channels are equal.
        for (int c = 0; c < channels; ++c)
            *out++ = static_cast<std::uint8_t>(blendOfBlock(sums[c], darkest[c]));
    }
}

// 8-bit grey ramps, 24-bit and 32-bit rasters halve byte by byte in their own format. An 8-bit
// raster of other greys does not: its bytes are indices, whose averages mean nothing.
bool halvesByBytes(const Raster& source)
{
    const PixelFormat format = source.pixelFormat();
    return format == PixelFormat::Bits32 || format == PixelFormat::Bits24 || isGreyRamp(source);
}

} // namespace

PixelFormat halvedFormat(const Raster& source)
{
    const PixelFormat format = source.pixelFormat();
    if (halvesByBytes(source))
        return format;
    // The palette decides, not the pixels: one coloured entry makes the result 24-bit even if no
    // pixel uses it.
    if (Raster::isPaletteFormat(format) && hasOnlyGreys(source))
        return PixelFormat::Bits8;
    return PixelFormat::Bits24;
}

namespace {

void halveByteRowsFrom(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth,
                       int bytes, int first)
{
    if (bytes == 4)
        halveRowsOf<4>(top, bottom, out, sourceWidth, first);
    else if (bytes == 3)
        halveRowsOf<3>(top, bottom, out, sourceWidth, first);
    else
        halveRowsOf<1>(top, bottom, out, sourceWidth, first);
}

} // namespace

void halveByteRowsPortable(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth,
                           int bytes)
{
    halveByteRowsFrom(top, bottom, out, sourceWidth, bytes, 0);
}

void halveByteRows(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth, int bytes)
{
    int done = 0;
#ifdef ZORVIK_SSSE3_PATHS
    if (processorHasSsse3())
        done = halveBlocksSsse3(top, bottom, out, sourceWidth / 2, bytes);
#endif
    // Takes over at the first block the vector code left, and does the odd column, which that code
    // leaves alone. Without a vector path `done` is 0 and this does the whole row.
    halveByteRowsFrom(top, bottom, out, sourceWidth, bytes, done);
}

void halveRow(const Raster& source, int y, int first, int count, std::uint8_t* out)
{
    const PixelFormat format = halvedFormat(source);
    if (source.pixelFormat() == PixelFormat::Bits1) {
        halveBilevelRow(source, y, first, count, out, format == PixelFormat::Bits8 ? 1 : 3);
        return;
    }
    if (!halvesByBytes(source)) {
        halveRowByColour(source, y, first, count, out, format == PixelFormat::Bits8);
        return;
    }
    const int bytes = Raster::bitsPerPixel(format) / 8;
    const std::size_t offset = static_cast<std::size_t>(2 * first) * static_cast<std::size_t>(bytes);
    // Cut at the picture's edge so that an odd last column is recognised: a width of 7 with
    // `first` 2 and `count` 2 leaves 3 source pixels, one whole block and one single column.
    const int sourceWidth = std::min(2 * count, source.width() - 2 * first);
    const int bottom = std::min(2 * y + 1, source.height() - 1);
    halveByteRows(source.scanLine(2 * y) + offset, source.scanLine(bottom) + offset, out, sourceWidth, bytes);
}

// The part is not clipped here, so the caller must keep it within the halved size.
Raster halvedPart(const Raster& source, int left, int top, int width, int height)
{
    // A new 8-bit raster has the grey ramp as its palette.
    Raster halved(width, height, halvedFormat(source));
    for (int y = 0; y < height; ++y)
        halveRow(source, top + y, left, width, halved.scanLine(y));
    return halved;
}

Raster halvedKeepingDarkLines(const Raster& source)
{
    return halvedPart(source, 0, 0, (source.width() + 1) / 2, (source.height() + 1) / 2);
}

Raster quarteredKeepingDarkLines(const Raster& source)
{
    const int halfWidth = (source.width() + 1) / 2;
    const int halfHeight = (source.height() + 1) / 2;
    Raster quartered((halfWidth + 1) / 2, (halfHeight + 1) / 2, halvedFormat(source));
    Raster twoRows(halfWidth, 2, quartered.pixelFormat());
    const int bytes = Raster::bitsPerPixel(quartered.pixelFormat()) / 8;
    // A 1-bit picture goes by whole cells of bytes where it can; the edges go the long way.
    std::optional<BilevelQuartering> cells;
    if (source.pixelFormat() == PixelFormat::Bits1)
        cells.emplace(source, bytes);
    for (int y = 0; y < quartered.height(); ++y) {
        std::uint8_t* out = quartered.scanLine(y);
        const int done = cells ? cells->row(y, out) : 0;
        // True when the width is a multiple of 8 and the four source rows exist.
        if (done == quartered.width())
            continue;
        // Two half-size pixels make one quarter-size pixel, so `first` is even and the blocks stay
        // aligned. A 1-bit picture 21 wide has halfWidth 11 and a quarter 6 wide: the cells give 4
        // pixels, and half-size pixels 8 to 10 give the last 2.
        const int first = 2 * done;
        halveRow(source, 2 * y, first, halfWidth - first, twoRows.scanLine(0));
        // The last row of an odd halfHeight has no partner, so row 0 of the buffer is passed
        // twice; row 1 was not filled for this `y`.
        const bool oddLast = 2 * y + 1 >= halfHeight;
        if (!oddLast)
            halveRow(source, 2 * y + 1, first, halfWidth - first, twoRows.scanLine(1));
        halveByteRows(twoRows.scanLine(0), twoRows.scanLine(oddLast ? 0 : 1), out + done * bytes, halfWidth - first,
                      bytes);
    }
    return quartered;
}

} // namespace zorvik
