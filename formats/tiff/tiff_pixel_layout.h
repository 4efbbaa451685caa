#pragma once
// How a raster's pixels are stored in a TIFF page: bilevel pictures as fax-coded black and white,
// grey ramps as grey, other palettes as palette images, everything else as 8-bit RGB.

#include "core/raster.h"

#include <cstdint>
#include <vector>

namespace zorvik {

struct TiffPixelLayout {
    std::uint16_t photometric = 0;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t compression = 0;
    // Horizontal differencing, only for continuous tone: it makes palette indices larger.
    bool horizontalPredictor = false;
    // The TIFF colour map (all reds, then greens, then blues, 16 bits each); empty without a palette.
    std::vector<std::uint16_t> colorMap;

    // Bytes of one stored row.
    std::uint64_t rowBytes(int width) const;
};

TiffPixelLayout tiffLayoutFor(const Raster& raster);

// Row y of the raster as the layout stores it, into `out` (rowBytes(width) long). Bits past the
// last pixel are zero, so that they cost nothing to compress.
void storeTiffRow(const Raster& raster, int y, const TiffPixelLayout& layout, std::uint8_t* out);

} // namespace zorvik
