#pragma once
// What the headers of a BMP file say about its pixels, checked for consistency with the file.

#include "core/byte_source.h"
#include "core/raster.h"

#include <cstdint>
#include <vector>

namespace zorvik {

namespace bmp {
constexpr std::uint32_t rgb = 0;
constexpr std::uint32_t rle8 = 1;
constexpr std::uint32_t rle4 = 2;
constexpr std::uint32_t bitFields = 3;
constexpr std::uint32_t alphaBitFields = 6;
constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
} // namespace bmp

struct BmpChannelMasks {
    std::uint32_t red = 0, green = 0, blue = 0;
    bool operator==(const BmpChannelMasks&) const = default;
};

struct BmpLayout {
    int width = 0;
    int height = 0; // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = bmp::rgb;
    BmpChannelMasks masks; // 16 and 32 bits; the defaults when the file has none
    std::vector<PaletteEntry> palette;
    std::uint64_t pixelOffset = 0;

    // Bytes of one uncompressed row in the file, padded to 4 bytes.
    std::uint64_t fileStride() const { return Raster::paddedRowBytes(static_cast<std::uint64_t>(width), bitCount); }
};

// Throws InvalidPictureError("Bitmap image is not valid") for anything it cannot make sense of.
BmpLayout readBmpLayout(ByteSource& source);

[[noreturn]] void throwInvalidBitmap();

} // namespace zorvik
