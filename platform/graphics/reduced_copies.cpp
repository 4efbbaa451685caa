#include "platform/graphics/reduced_copies.h"

#include <algorithm>
#include <cstdint>

namespace zorvik {
namespace {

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

// Averages rows `top` and `bottom` (the same row for an odd last row) into `out`, byte by
// byte; kBytes bytes make a pixel. Written as plain loops over whole blocks so that the
// compiler vectorises them.
template <int kBytes>
void averageRows(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth)
{
    const int pairs = sourceWidth / 2;
    for (int x = 0; x < pairs; ++x)
        for (int c = 0; c < kBytes; ++c) {
            const int i = 2 * x * kBytes + c;
            out[x * kBytes + c] =
                static_cast<std::uint8_t>((top[i] + top[i + kBytes] + bottom[i] + bottom[i + kBytes] + 2) >> 2);
        }
    if (sourceWidth % 2)
        for (int c = 0; c < kBytes; ++c) {
            const int i = (sourceWidth - 1) * kBytes + c;
            out[pairs * kBytes + c] = static_cast<std::uint8_t>((top[i] + bottom[i] + 1) >> 1);
        }
}

template <int kBytes>
void halveBytes(const Raster& source, Raster& halved)
{
    for (int y = 0; y < halved.height(); ++y) {
        const int top = 2 * y;
        const int bottom = std::min(top + 1, source.height() - 1);
        averageRows<kBytes>(source.scanLine(top), source.scanLine(bottom), halved.scanLine(y), source.width());
    }
}

bool hasOnlyGreys(const Raster& raster)
{
    const std::vector<PaletteEntry>& palette = raster.palette();
    return std::all_of(palette.begin(), palette.end(),
                       [](const PaletteEntry& c) { return c.red == c.green && c.green == c.blue; });
}

// 8-bit grey, 24-bit and 32-bit rasters keep their format when halved; other pictures of greys
// alone become 8-bit grey, the rest 24-bit colour.
PixelFormat halvedFormat(const Raster& source)
{
    const PixelFormat format = source.pixelFormat();
    if (format == PixelFormat::Bits32 || format == PixelFormat::Bits24 || isGreyRamp(source))
        return format;
    if (Raster::isPaletteFormat(format) && hasOnlyGreys(source))
        return PixelFormat::Bits8;
    return PixelFormat::Bits24;
}

// Any other format: by colour, pixel by pixel, into 8-bit grey or 24-bit colour.
void halveByColour(const Raster& source, Raster& halved)
{
    const bool grey = halved.pixelFormat() == PixelFormat::Bits8;
    for (int y = 0; y < halved.height(); ++y)
        for (int x = 0; x < halved.width(); ++x) {
            int sums[3] = {0, 0, 0};
            int count = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, source.height()); ++sy)
                for (int sx = 2 * x; sx < std::min(2 * x + 2, source.width()); ++sx) {
                    const PaletteEntry colour = source.pixelColor(sx, sy);
                    sums[0] += colour.blue;
                    sums[1] += colour.green;
                    sums[2] += colour.red;
                    ++count;
                }
            if (grey) {
                halved.scanLine(y)[x] = static_cast<std::uint8_t>((sums[0] + count / 2) / count);
                continue;
            }
            std::uint8_t* pixel = halved.scanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
}

// What all the copies together may take: a third of the picture at the depth of its copies, so
// that a picture of few bits per pixel is drawn small from averages too.
std::size_t copiesBudget(const Raster& source)
{
    const std::size_t atCopyDepth =
        Raster::strideFor(source.width(), halvedFormat(source)) * static_cast<std::size_t>(source.height());
    return std::max(source.byteSize(), atCopyDepth) / 3;
}

} // namespace

Raster halvedByAveraging(const Raster& source)
{
    const PixelFormat format = halvedFormat(source);
    Raster halved((source.width() + 1) / 2, (source.height() + 1) / 2, format);
    if (format != source.pixelFormat()) {
        halveByColour(source, halved);
        return halved;
    }
    if (format == PixelFormat::Bits32)
        halveBytes<4>(source, halved);
    else if (format == PixelFormat::Bits24)
        halveBytes<3>(source, halved);
    else {
        halved.setPalette(source.palette());
        halveBytes<1>(source, halved);
    }
    return halved;
}

const Raster& ReducedCopies::level(const Raster& source, int level)
{
    level = std::max(1, level);
    while (levelsMade() < level) {
        const Raster& last = levels_.empty() ? source : levels_.back();
        // A single pixel halves to itself: deeper levels stop there.
        if (!levels_.empty() && last.width() <= 1 && last.height() <= 1)
            break;
        // The rounding up of odd sizes and rows would pass the budget by a hair in the last, tiny
        // levels, which the drawing can do without.
        const std::size_t next = Raster::strideFor((last.width() + 1) / 2, halvedFormat(last)) *
                                 static_cast<std::size_t>((last.height() + 1) / 2);
        if (byteSize() + next > copiesBudget(source))
            break;
        levels_.push_back(halvedByAveraging(last));
    }
    return levels_.empty() ? source : levels_[static_cast<std::size_t>(std::min(level, levelsMade()) - 1)];
}

std::size_t ReducedCopies::byteSize() const
{
    std::size_t bytes = 0;
    for (const Raster& copy : levels_)
        bytes += copy.byteSize();
    return bytes;
}

} // namespace zorvik
