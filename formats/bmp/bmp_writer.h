#pragma once
// Writing a raster as a plain BMP file that any viewer opens.

#include "core/raster.h"

#include <ostream>

namespace zorvik {

// BITMAPINFOHEADER, bottom-up rows, the raster's own pixel format (565 with bit fields). Throws
// Exception("Stream write error") when the stream fails.
void writeBmp(const Raster& raster, std::ostream& out);

} // namespace zorvik
