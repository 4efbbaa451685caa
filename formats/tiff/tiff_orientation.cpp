/*
 * Turns or mirrors a stored page by walking over the upright raster and fetching, for each pixel,
 * the stored one that belongs there. The switch maps upright coordinates back to stored ones, and
 * storedBits and putBits carry the value across unchanged for any pixel width. Palette indices are
 * moved as they are, so the palette is simply copied.
 */
#include "formats/tiff/tiff_orientation.h"

#include <cstring>

namespace zorvik {
namespace {

// A pixel's bits as stored in a row, whatever the format: only moved, never interpreted.
std::uint32_t storedBits(const std::uint8_t* row, int x, int bits)
{
    if (bits >= 8) {
        std::uint32_t value = 0;
        std::memcpy(&value, row + static_cast<std::size_t>(x) * (bits / 8), static_cast<std::size_t>(bits / 8));
        return value;
    }
    // Below 8 bits, the leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at bit
    // 12, which is byte 1 with a shift of 0, its low half. This works for widths that divide 8, so
    // that no pixel straddles two bytes.
    const int bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

void putBits(std::uint8_t* row, int x, int bits, std::uint32_t value)
{
    if (bits >= 8) {
        std::memcpy(row + static_cast<std::size_t>(x) * (bits / 8), &value, static_cast<std::size_t>(bits / 8));
        return;
    }
    const int bit = x * bits;
    const int shift = 8 - bits - bit % 8;
    const auto mask = static_cast<std::uint8_t>(((1u << bits) - 1) << shift);
    // Only the masked bits change, so neighbours already written in the same byte survive.
    row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

} // namespace

Raster uprightFromStored(Raster stored, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return stored;
    const int w = stored.width(), h = stored.height();
    const bool swapped = orientation >= 5;
    Raster upright(swapped ? h : w, swapped ? w : h, stored.pixelFormat());
    upright.setPalette(stored.palette());
    const int bits = Raster::bitsPerPixel(stored.pixelFormat());
    for (int y = 0; y < upright.height(); ++y) {
        std::uint8_t* out = upright.scanLine(y);
        for (int x = 0; x < upright.width(); ++x) {
            // Where the pixel shown at (x, y) is stored.
            int sx = x, sy = y;
            // The formulas use the stored width and height. For a 300 by 200 page with orientation
            // 6, the upright raster is 200 by 300, and its pixel (0, 0) comes from stored column
            // 0, row 199, the bottom left corner.
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y;
                    sy = x;
                    break;
            }
            putBits(out, x, bits, storedBits(stored.scanLine(sy), sx, bits));
        }
    }
    return upright;
}

} // namespace zorvik
