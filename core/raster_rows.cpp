/*
 * Moves whole rows between packed pixels and plain colours through the header's per-pixel helpers,
 * and works out how long a palette must be for a file. The colour arrays passed in must have room
 * for width() entries, which is not checked.
 */
#include "core/raster_rows.h"

#include <algorithm>

namespace zorvik::raster_rows {

void readColors(const Raster& raster, int y, PaletteEntry* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    const PixelFormat format = raster.pixelFormat();
    for (int x = 0; x < raster.width(); ++x)
        out[x] = colorAt(row, x, format, raster.palette());
}

void writeDirectColors(Raster& raster, int y, const PaletteEntry* in)
{
    std::uint8_t* row = raster.scanLine(y);
    const PixelFormat format = raster.pixelFormat();
    for (int x = 0; x < raster.width(); ++x)
        storeDirectColor(row, x, format, in[x]);
}

std::vector<PaletteEntry> paletteToWrite(const Raster& raster)
{
    std::vector<PaletteEntry> palette = raster.palette();
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    const std::size_t full = std::size_t{1} << bits;
    if (palette.size() > full)
        palette.resize(full);
    unsigned highest = 0;
    // A full palette skips the scan. With 10 entries in an 8-bit raster and a highest index of 12,
    // the result has 13, the last three black; an empty palette still gains one entry.
    for (int y = 0; y < raster.height() && palette.size() < full; ++y)
        for (int x = 0; x < raster.width(); ++x)
            highest = std::max(highest, readIndex(raster.scanLine(y), x, bits));
    if (palette.size() <= highest)
        palette.resize(highest + 1, PaletteEntry{});
    return palette;
}

} // namespace zorvik::raster_rows
