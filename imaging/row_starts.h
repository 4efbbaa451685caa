#pragma once
// The start of every row of a raster, top row first, for the transpositions that walk many rows
// at once.

#include "core/raster.h"

#include <cstddef>
#include <vector>

namespace zorvik {

// Read-only for a const raster, writable otherwise.
template <typename AnyRaster>
auto rowStarts(AnyRaster& raster)
{
    std::vector<decltype(raster.scanLine(0))> rows(static_cast<std::size_t>(raster.height()));
    for (int y = 0; y < raster.height(); ++y)
        rows[static_cast<std::size_t>(y)] = raster.scanLine(y);
    return rows;
}

} // namespace zorvik
