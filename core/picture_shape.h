#pragma once
// What a picture's header tells before any row is read: enough to know the memory its raster
// will take and to make that raster.

#include "core/raster.h"

#include <vector>

namespace zorvik {

struct PictureShape {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bits24;
    // Empty for a raster that keeps its own grey ramp (an empty palette would show every pixel black).
    std::vector<PaletteEntry> palette;
};

} // namespace zorvik
