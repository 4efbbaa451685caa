#pragma once
// JPEG decoding on libjpeg: the header alone, or the whole picture into a raster. Every failure
// arrives as EJPEG or EOutOfMemory.

#include "formats/jpeg/jpeg_exception.h"
#include "core/raster.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool grayscale = false;
};

// Throws EOutOfMemory when the decoded picture and libjpeg's working memory together would not fit
// in `budget` bytes.
JpegHeader readJpegHeader(const std::uint8_t* data, std::size_t size, std::size_t budget = Raster::maxBytes());

// 24-bit BGR for colour pictures (CMYK and YCCK converted to RGB), 8-bit with a grey palette for
// greyscale ones. Damage behind the header that libjpeg can live with (a truncated file) leaves the
// rest of the picture grey instead of failing. The raster and libjpeg's memory together stay within
// `budget` bytes (EOutOfMemory before any work when the header shows they cannot). A file of
// several scans whose work would pass maxScanBlocks shows what its first scans give, and
// `scansLeftOut`, when given, is set true; like a file cut short, the picture is then incomplete.
Raster decodeJpeg(const std::uint8_t* data, std::size_t size, std::size_t budget = Raster::maxBytes(),
                  bool* scansLeftOut = nullptr);

} // namespace zorvik
