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

// Any other format: by colour, pixel by pixel. Slow, but such pictures are small and rare.
void halveByColour(const Raster& source, Raster& halved)
{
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
            std::uint8_t* pixel = halved.scanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
}

} // namespace

Raster halvedByAveraging(const Raster& source)
{
    const int width = (source.width() + 1) / 2;
    const int height = (source.height() + 1) / 2;
    const PixelFormat format = source.pixelFormat();
    if (format == PixelFormat::Bits32) {
        Raster halved(width, height, format);
        halveBytes<4>(source, halved);
        return halved;
    }
    if (format == PixelFormat::Bits24) {
        Raster halved(width, height, format);
        halveBytes<3>(source, halved);
        return halved;
    }
    if (isGreyRamp(source)) {
        Raster halved(width, height, format);
        halved.setPalette(source.palette());
        halveBytes<1>(source, halved);
        return halved;
    }
    Raster halved(width, height, PixelFormat::Bits24);
    halveByColour(source, halved);
    return halved;
}

const Raster& ReducedCopies::level(const Raster& source, int level)
{
    level = std::max(1, level);
    while (levelsMade() < level) {
        const Raster& last = levels_.empty() ? source : levels_.back();
        // A single pixel halves to itself: deeper levels stop there.
        if (!levels_.empty() && last.width() <= 1 && last.height() <= 1)
            return levels_.back();
        levels_.push_back(halvedByAveraging(last));
    }
    return levels_[static_cast<std::size_t>(level - 1)];
}

std::size_t ReducedCopies::byteSize() const
{
    std::size_t bytes = 0;
    for (const Raster& copy : levels_)
        bytes += copy.byteSize();
    return bytes;
}

} // namespace zorvik
