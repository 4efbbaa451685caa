#pragma once
// Writing a raster as a PNG file, losslessly, at the narrowest kind of PNG that holds it exactly.

#include "core/raster.h"

#include <ostream>

namespace zorvik {

// Black-and-white 1-bit rasters become 1-bit grey, 8-bit rasters with the full grey ramp 8-bit
// grey, other palette rasters a palette of the fewest bits that index it, and every other format
// 8-bit RGB. Throws Exception("Stream write error") when the stream fails.
void writePng(const Raster& raster, std::ostream& out);

} // namespace zorvik
