#pragma once
// A bilevel well-log strip as archives keep them: one bit per pixel, CCITT Group 4, 300 dpi,
// strips of 188 rows (or as asked), white paper with a depth grid and a few thin curves wandering
// down it. Rows depend on their number alone, so a shorter strip is the top of a longer one.

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik::bench {

// Writes the strip to `path`; `seed` makes the curves of each strip differ a little.
inline void writeWellLogTiff(const std::string& path, int width, int height, int seed, int rowsPerStrip = 188)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("cannot write " + path);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 300.0f);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width + 7) / 8);
    auto ink = [&row](int x) { row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); };
    const int tracks[] = {width / 8, width * 3 / 8, width * 5 / 8, width * 7 / 8};
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        // Track borders, and a depth line every 118 rows (a metre at 1:200 and 300 dpi).
        for (int x = 0; x < width; x += width / 4)
            ink(x);
        if (y % 118 == 0)
            for (int x = 0; x < width; ++x)
                ink(x);
        // A curve in each track, one pixel wide, its trace joined from row to row.
        for (int t = 0; t < 4; ++t) {
            auto at = [&](int r) {
                const double wander =
                    std::sin((r + seed * 977) / (300.0 + 70 * t)) + 0.4 * std::sin((r + seed * 131) / 37.0);
                return std::clamp(tracks[t] + static_cast<int>(wander * width / 11), 0, width - 1);
            };
            const int here = at(y), above = y ? at(y - 1) : here;
            for (int x = std::min(here, above); x <= std::max(here, above); ++x)
                ink(x);
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            throw std::runtime_error("cannot write " + path);
    }
    TIFFClose(tiff);
}

} // namespace zorvik::bench
