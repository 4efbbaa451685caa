#pragma once
// Choosing a palette when a raster goes down to a 1-, 4- or 8-bit format, and finding the nearest
// palette colour for each pixel.

#include "core/raster.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zorvik {

// The source's own colours when there are few enough of them (so nothing changes), a grey ramp for a
// grey picture, otherwise a fixed palette: black and white, the 16 standard colours, or a 6x6x6 colour
// cube with extra greys.
std::vector<PaletteEntry> choosePalette(const Raster& source, int entries);

class NearestPaletteIndexFinder {
public:
    explicit NearestPaletteIndexFinder(const std::vector<PaletteEntry>& palette);
    std::uint8_t operator()(PaletteEntry color);

private:
    std::uint8_t search(PaletteEntry color) const;

    const std::vector<PaletteEntry>& palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> known_;
};

} // namespace zorvik
