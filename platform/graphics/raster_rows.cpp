/*
 * Copies one raster row to or from an array of colours, so callers need not know the pixel format.
 */
#include "platform/graphics/raster_rows.h"

namespace zorvik::raster_rows {

void readColors(const Raster& raster, int y, PaletteEntry* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    const PixelFormat format = raster.pixelFormat();
    for (int x = 0; x < raster.width(); ++x)
        out[x] = colorAt(row, x, format, raster.palette());
}

// Passes no palette on, and `in` must hold one colour per pixel.
void writeDirectColors(Raster& raster, int y, const PaletteEntry* in)
{
    std::uint8_t* row = raster.scanLine(y);
    const PixelFormat format = raster.pixelFormat();
    for (int x = 0; x < raster.width(); ++x)
        storeDirectColor(row, x, format, in[x]);
}

} // namespace zorvik::raster_rows
