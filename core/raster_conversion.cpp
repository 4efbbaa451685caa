/*
 * Converts a raster by unpacking a row into colours and packing them again in the new format, then
 * swaps the finished result in; single pixels are read and set through the same raster_rows
 * helpers.
 */
#include "core/raster.h"

#include "core/palette_choice.h"
#include "core/raster_rows.h"

#include <vector>

namespace zorvik {

void Raster::setPixelFormat(PixelFormat format)
{
    if (format == format_)
        return;
    Raster converted(width_, height_, format);
    const bool toPalette = isPaletteFormat(format);
    // An empty raster has no colours to choose from and keeps the default grey ramp.
    if (toPalette && !empty())
        converted.palette_ = choosePalette(*this, 1 << bitsPerPixel(format));
    // One finder serves the whole picture and takes the palette by reference, so the palette must
    // be settled before this line and left alone until the rows are done.
    NearestPaletteIndexFinder nearest(converted.palette_);
    const int bits = bitsPerPixel(format);
    std::vector<PaletteEntry> colors(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        raster_rows::readColors(*this, y, colors.data());
        if (toPalette) {
            std::uint8_t* row = converted.scanLine(y);
            for (int x = 0; x < width_; ++x)
                raster_rows::writeIndex(row, x, bits, nearest(colors[static_cast<std::size_t>(x)]));
        } else {
            raster_rows::writeDirectColors(converted, y, colors.data());
        }
    }
    *this = std::move(converted);
}

PaletteEntry Raster::pixelColor(int x, int y) const
{
    return raster_rows::colorAt(scanLine(y), x, format_, palette_);
}

void Raster::setPixelColor(int x, int y, PaletteEntry color)
{
    if (isPaletteFormat(format_))
        raster_rows::writeIndex(scanLine(y), x, bitsPerPixel(format_), NearestPaletteIndexFinder(palette_)(color));
    else
        raster_rows::storeDirectColor(scanLine(y), x, format_, color);
}

} // namespace zorvik
