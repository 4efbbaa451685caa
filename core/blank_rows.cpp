/*
 * Fills a raster row with one repeated byte, made from the lightest palette entry or all ones,
 * then clears what lies beyond the last pixel.
 */
#include "core/blank_rows.h"

#include <cstring>

namespace zorvik {

unsigned lightestIndex(const std::vector<PaletteEntry>& palette)
{
    unsigned lightest = 0;
    int best = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int sum = palette[i].red + palette[i].green + palette[i].blue;
        // Strictly greater, so the first of equally light entries wins.
        if (sum > best) {
            best = sum;
            lightest = static_cast<unsigned>(i);
        }
    }
    return lightest;
}

std::uint8_t repeatedSample(unsigned value, int bits)
{
    unsigned byte = 0;
    // Value 2 in 2 bits gives 10101010, or 0xAA.
    for (int shift = 0; shift < 8; shift += bits)
        byte |= (value & ((1u << bits) - 1)) << shift;
    return static_cast<std::uint8_t>(byte);
}

void fillBlankRow(std::uint8_t* row, int width, PixelFormat format, const std::vector<PaletteEntry>& palette)
{
    const int bits = Raster::bitsPerPixel(format);
    const bool indexed = bits <= 8 && !palette.empty();
    const std::uint8_t byte =
        bits > 8 ? std::uint8_t{0xFF} : repeatedSample(indexed ? lightestIndex(palette) : 0xFFu, bits);
    const std::size_t usedBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits);
    const std::size_t stride = Raster::strideFor(width, format);
    std::memset(row, byte, usedBits / 8);
    // This clears the partly used byte too, so its pixels must be written afterwards. Ten 1-bit
    // pixels fill one byte, and the mask then keeps the top two bits of the next.
    std::memset(row + usedBits / 8, 0, stride - usedBits / 8);
    if (usedBits % 8)
        row[usedBits / 8] = static_cast<std::uint8_t>(byte & (0xFF00u >> (usedBits % 8)));
}

} // namespace zorvik
