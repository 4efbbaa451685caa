#pragma once
// JPEG decoding on libjpeg: the header alone, or the whole picture into a raster. Every failure
// arrives as EJPEG or EOutOfMemory.

#include "platform/graphics/raster.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool grayscale = false;
};

// Throws EOutOfMemory when the decoded picture would not fit in a raster.
JpegHeader readJpegHeader(const std::uint8_t* data, std::size_t size);

// 24-bit BGR for colour pictures (CMYK and YCCK converted to RGB), 8-bit with a grey palette for
// greyscale ones. Damage behind the header that libjpeg can live with (a truncated file) leaves the
// rest of the picture grey instead of failing.
Raster decodeJpeg(const std::uint8_t* data, std::size_t size);

} // namespace zorvik
