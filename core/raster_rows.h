#pragma once
// Reading and writing the pixels of one raster row in any pixel format. Shared by format
// conversion, the BMP codec and the JPEG bridge, which all work a row at a time.

#include "core/raster.h"

#include <cstdint>
#include <vector>

namespace zorvik::raster_rows {

// Palette index of pixel x in a 1-, 4- or 8-bit row (most significant bits first).
inline unsigned readIndex(const std::uint8_t* row, int x, int bits)
{
    switch (bits) {
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        case 4:
            return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
        default:
            return row[x];
    }
}

inline void writeIndex(std::uint8_t* row, int x, int bits, unsigned index)
{
    switch (bits) {
        case 1: {
            const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
            row[x >> 3] = static_cast<std::uint8_t>((index & 1u) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
            break;
        }
        case 4:
            if (x & 1)
                row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0xF0u) | (index & 0x0Fu));
            else
                row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0x0Fu) | ((index & 0x0Fu) << 4));
            break;
        default:
            row[x] = static_cast<std::uint8_t>(index);
    }
}

inline std::uint8_t expand5(unsigned v)
{
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}
inline std::uint8_t expand6(unsigned v)
{
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

inline PaletteEntry colorAt(const std::uint8_t* row, int x, PixelFormat format,
                            const std::vector<PaletteEntry>& palette)
{
    switch (format) {
        case PixelFormat::Bits1:
        case PixelFormat::Bits4:
        case PixelFormat::Bits8: {
            const unsigned index = readIndex(row, x, Raster::bitsPerPixel(format));
            return index < palette.size() ? palette[index] : PaletteEntry{};
        }
        case PixelFormat::Bits15: {
            const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
            return {expand5(v & 0x1F), expand5((v >> 5) & 0x1F), expand5((v >> 10) & 0x1F)};
        }
        case PixelFormat::Bits16: {
            const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
            return {expand5(v & 0x1F), expand6((v >> 5) & 0x3F), expand5((v >> 11) & 0x1F)};
        }
        case PixelFormat::Bits24:
            return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
        case PixelFormat::Bits32:
            return {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    }
    return {};
}

// Stores a colour into a 15-, 16-, 24- or 32-bit row; the fourth byte of a 32-bit pixel becomes 255.
inline void storeDirectColor(std::uint8_t* row, int x, PixelFormat format, PaletteEntry c)
{
    switch (format) {
        case PixelFormat::Bits15:
        case PixelFormat::Bits16: {
            const unsigned v = format == PixelFormat::Bits15
                                   ? (c.blue >> 3) | ((c.green >> 3) << 5) | ((c.red >> 3) << 10)
                                   : (c.blue >> 3) | ((c.green >> 2) << 5) | ((c.red >> 3) << 11);
            row[2 * x] = static_cast<std::uint8_t>(v);
            row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        case PixelFormat::Bits24:
            row[3 * x] = c.blue;
            row[3 * x + 1] = c.green;
            row[3 * x + 2] = c.red;
            break;
        case PixelFormat::Bits32:
            row[4 * x] = c.blue;
            row[4 * x + 1] = c.green;
            row[4 * x + 2] = c.red;
            row[4 * x + 3] = 255;
            break;
        default:
            break; // palette formats need a palette choice: see setPixelFormat
    }
}

// Colours of the first width() pixels of row y.
void readColors(const Raster& raster, int y, PaletteEntry* out);
// Stores width() colours into row y of a 15-, 16-, 24- or 32-bit raster (the fourth byte of a
// 32-bit pixel is set to 255).
void writeDirectColors(Raster& raster, int y, const PaletteEntry* in);

// The palette a file must carry for a palette raster: every index a row uses needs an entry, or
// readers refuse the file; missing entries are black, which is also how the raster shows them.
std::vector<PaletteEntry> paletteToWrite(const Raster& raster);

} // namespace zorvik::raster_rows
