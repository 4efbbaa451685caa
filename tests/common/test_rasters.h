#pragma once
// Small rasters built in code for the imaging tests.

#include "core/raster.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvik::testing {

// A small raster written as rows of letters, one letter a pixel.
using Letters = std::vector<std::string>;

// Each letter becomes a pixel with three different bytes, so a pixel torn apart or written
// with its bytes in the wrong order cannot be read back as a letter.
inline void putLetter(std::uint8_t* pixel, char letter)
{
    pixel[0] = static_cast<std::uint8_t>(letter);
    pixel[1] = static_cast<std::uint8_t>(letter ^ 0x20);
    pixel[2] = static_cast<std::uint8_t>(letter + 1);
}

inline Raster rasterFromLetters(const Letters& rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            putLetter(raster.scanLine(y) + 3 * x, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return raster;
}

inline Letters lettersOf(const Raster& raster)
{
    Letters rows;
    for (int y = 0; y < raster.height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.width(); ++x) {
            const std::uint8_t* pixel = raster.scanLine(y) + 3 * x;
            std::uint8_t expected[3];
            putLetter(expected, static_cast<char>(pixel[0]));
            row += std::memcmp(pixel, expected, 3) == 0 ? static_cast<char>(pixel[0]) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A 24-bit raster whose every pixel is different, with the bytes past each row's pixels set to
// `padding` so that reading them shows up.
inline Raster numberedRaster(int width, int height, std::uint8_t padding = 0xEE)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x);
            row[3 * x + 1] = static_cast<std::uint8_t>(y);
            row[3 * x + 2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
        }
        std::memset(row + 3 * width, padding, raster.stride() - 3 * static_cast<std::size_t>(width));
    }
    return raster;
}

inline bool samePixels(const Raster& a, const Raster& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.pixelFormat() != b.pixelFormat())
        return false;
    const std::size_t rowBytes = (static_cast<std::size_t>(a.width()) * Raster::bitsPerPixel(a.pixelFormat()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.scanLine(y), b.scanLine(y), rowBytes) != 0)
            return false;
    return true;
}

// How many 24-bit pixels of `source` are not found in `result` where `landing` says pixel (x, y)
// goes.
inline int misplacedPixels(const Raster& source, const Raster& result,
                           const std::function<std::pair<int, int>(int x, int y)>& landing)
{
    int wrong = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const auto [tx, ty] = landing(x, y);
            wrong += std::memcmp(result.scanLine(ty) + 3 * tx, source.scanLine(y) + 3 * x, 3) != 0;
        }
    return wrong;
}

// True when no byte past a row's first 3 x width bytes differs from `padding`.
inline bool paddingIs(const Raster& raster, std::uint8_t padding)
{
    for (int y = 0; y < raster.height(); ++y)
        for (std::size_t i = 3 * static_cast<std::size_t>(raster.width()); i < raster.stride(); ++i)
            if (raster.scanLine(y)[i] != padding)
                return false;
    return true;
}

} // namespace zorvik::testing
