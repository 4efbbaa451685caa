#pragma once
// JPEG encoding on libjpeg: a 24-bit raster into a JPEG stream.

#include "core/raster.h"

#include <ostream>

namespace zorvik {

// Encodes a 24-bit raster with three components. Throws JpegError on library errors and Exception
// when the stream refuses the bytes.
void encodeJpeg(const Raster& bgr24, bool progressive, int quality, std::ostream& out);

} // namespace zorvik
