/*
 * Finds the wanted colours a palette lacks, then appends them behind the existing entries so that
 * old pixel indices stay valid. The raster is replaced only once its wider copy is complete; when
 * 256 entries are too few it goes to 24-bit colour instead.
 */
#include "core/palette_growth.h"

#include <algorithm>

namespace zorvik {

std::vector<PaletteEntry> coloursMissingFrom(const Raster& raster, const std::vector<PaletteEntry>& wanted)
{
    std::vector<PaletteEntry> missing;
    if (!Raster::isPaletteFormat(raster.pixelFormat()))
        return missing;
    const std::vector<PaletteEntry>& palette = raster.palette();
    for (const PaletteEntry& colour : wanted)
        if (std::find(palette.begin(), palette.end(), colour) == palette.end() &&
            std::find(missing.begin(), missing.end(), colour) == missing.end())
            missing.push_back(colour);
    return missing;
}

void makeRoomForColours(Raster& raster, const std::vector<PaletteEntry>& colours)
{
    const std::vector<PaletteEntry> missing = coloursMissingFrom(raster, colours);
    if (missing.empty())
        return;
    // Counts every index the format can hold, because pixels may use indices past a short palette.
    // A 4-bit raster with 3 missing colours needs 16 + 3 = 19 entries and fits; an 8-bit one
    // starts at 256, so one missing colour sends it to 24 bits.
    const std::size_t used = std::size_t{1} << Raster::bitsPerPixel(raster.pixelFormat());
    std::vector<PaletteEntry> palette = raster.palette();
    // Indices past a short palette read as black; they keep doing so.
    palette.resize(used, PaletteEntry{});
    if (palette.size() + missing.size() > 256) {
        raster.setPixelFormat(PixelFormat::Bits24);
        return;
    }
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    Raster widened(raster.width(), raster.height(), PixelFormat::Bits8);
    for (int y = 0; y < raster.height(); ++y) {
        const std::uint8_t* in = raster.scanLine(y);
        std::uint8_t* out = widened.scanLine(y);
        for (int x = 0; x < raster.width(); ++x) {
            // With 4 bits and x = 3, bit is 12: byte 1 is shifted by 8 - 4 - 4 = 0 and masked with
            // 15.
            const int bit = x * bits;
            out[x] = bits == 8 ? in[x]
                               : static_cast<std::uint8_t>((in[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1));
        }
    }
    palette.insert(palette.end(), missing.begin(), missing.end());
    widened.setPalette(std::move(palette));
    raster = std::move(widened);
}

} // namespace zorvik
