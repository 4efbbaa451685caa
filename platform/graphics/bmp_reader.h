#pragma once
// Reading BMP files: every common variant into a raster of the file's own pixel format.

#include "platform/graphics/byte_source.h"
#include "platform/graphics/raster.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvik {

// Core (OS/2) and info headers up to V5; 1, 4 and 8 bits with full or short palettes, RLE8, RLE4,
// 16 bits (555 as Bits15, 565 as Bits16), 24 and 32 bits, bit fields, either row order. 16- and
// 32-bit bit fields other than the usual ones are read as 24 bits. Throws
// EInvalidGraphic("Bitmap image is not valid") for damaged data and EOutOfMemory for a picture
// larger than a raster may be.
Raster readBmp(ByteSource& source);
Raster readBmp(const std::uint8_t* data, std::size_t size);
// Also EFOpenError("Cannot open file %s").
Raster readBmpFile(const std::string& path);

} // namespace zorvik
