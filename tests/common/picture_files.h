#pragma once
// BMP files for tests, made on the spot: 24-bit rasters written through the program's own writer.
// JPEG files come from test_jpeg.h.

#include "document/picture.h"
#include "core/raster.h"

#include <cstdint>
#include <string>

namespace zorvik::testing {

// A 24-bit raster whose pixel (x, y) has blue x, green y and red 7 (modulo 256).
inline Raster testRaster(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = raster.scanLine(y) + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 7;
        }
    return raster;
}

inline void writeTestBmp(const std::string& path, int width, int height)
{
    Picture picture;
    picture.assign(testRaster(width, height));
    picture.saveToFile(path);
}

} // namespace zorvik::testing
