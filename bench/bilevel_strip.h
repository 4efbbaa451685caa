#pragma once
// A 1-bit well-log strip made in memory for the benchmarks of bilevel pictures: white (palette
// entry 1) with four wavering one-pixel curves and a grid line every 50 rows and every 100
// columns, in black.

#include "core/raster.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zorvik::bench {

inline Raster bilevelStrip(int width, int height)
{
    Raster strip(width, height, PixelFormat::Bits1);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = strip.scanLine(y);
        std::memset(row, y % 50 == 0 ? 0x00 : 0xFF, strip.stride());
        auto black = [row](int x) { row[x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8))); };
        for (int x = 0; x < width; x += 100)
            black(x);
        for (int curve = 0; curve < 4; ++curve)
            black(static_cast<int>(width * (curve + 0.5) / 4 + 250 * std::sin(y / (300.0 + 70 * curve))));
    }
    return strip;
}

} // namespace zorvik::bench
