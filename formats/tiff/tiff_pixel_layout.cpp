/*
 * Chooses how a raster is stored in a TIFF page and packs its rows to match. tiffLayoutFor picks
 * the tags from the pixel format and the palette: fax compression for pure black and white,
 * Deflate for the rest. storeTiffRow must then be given the layout made for the same raster, since
 * it relies on its depth and row size.
 */
#include "formats/tiff/tiff_pixel_layout.h"

#include "core/raster_rows.h"

#include <tiffio.h>

#include <cstring>

namespace zorvik {

namespace {

constexpr PaletteEntry white{255, 255, 255};
constexpr PaletteEntry black{0, 0, 0};

// Every index a row can hold has a colour: the missing palette entries show as black.
std::vector<PaletteEntry> fullPalette(const Raster& raster)
{
    std::vector<PaletteEntry> palette = raster.palette();
    // A 16-colour palette on an 8-bit raster grows to 256 entries, the full size a TIFF colour map
    // must have.
    palette.resize(std::size_t{1} << Raster::bitsPerPixel(raster.pixelFormat()), black);
    return palette;
}

bool isGreyRamp(const std::vector<PaletteEntry>& palette)
{
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        if (palette[i] != PaletteEntry{level, level, level})
            return false;
    }
    return true;
}

std::vector<std::uint16_t> colorMapOf(const std::vector<PaletteEntry>& palette)
{
    const std::size_t n = palette.size();
    std::vector<std::uint16_t> map(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // Multiplying by 257 spreads 8 bits over the full 16: 255 becomes 65535 and 128 becomes
        // 0x8080. All reds come first, then all greens, then all blues.
        map[i] = static_cast<std::uint16_t>(palette[i].red * 257);
        map[n + i] = static_cast<std::uint16_t>(palette[i].green * 257);
        map[2 * n + i] = static_cast<std::uint16_t>(palette[i].blue * 257);
    }
    return map;
}

} // namespace

std::uint64_t TiffPixelLayout::rowBytes(int width) const
{
    // Rounds up to whole bytes: 10 pixels of 1 bit take 2 bytes, and 10 of RGB take 30.
    return (static_cast<std::uint64_t>(width) * bitsPerSample * samplesPerPixel + 7) / 8;
}

TiffPixelLayout tiffLayoutFor(const Raster& raster)
{
    TiffPixelLayout layout;
    const PixelFormat format = raster.pixelFormat();
    if (!Raster::isPaletteFormat(format)) {
        layout.photometric = PHOTOMETRIC_RGB;
        layout.samplesPerPixel = 3;
        layout.compression = COMPRESSION_ADOBE_DEFLATE;
        layout.horizontalPredictor = true;
        return layout;
    }
    const std::vector<PaletteEntry> palette = fullPalette(raster);
    layout.bitsPerSample = static_cast<std::uint16_t>(Raster::bitsPerPixel(format));
    layout.compression = COMPRESSION_ADOBE_DEFLATE;
    if (format == PixelFormat::Bits1 &&
        (palette == std::vector{white, black} || palette == std::vector{black, white})) {
        // The photometric follows the palette's order, so the row's bits can be stored without
        // inverting them.
        layout.photometric = palette[0] == white ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
        layout.compression = COMPRESSION_CCITTFAX4;
    } else if (format == PixelFormat::Bits8 && isGreyRamp(palette)) {
        layout.photometric = PHOTOMETRIC_MINISBLACK;
        layout.horizontalPredictor = true;
    } else {
        layout.photometric = PHOTOMETRIC_PALETTE;
        layout.colorMap = colorMapOf(palette);
    }
    return layout;
}

void storeTiffRow(const Raster& raster, int y, const TiffPixelLayout& layout, std::uint8_t* out)
{
    const std::uint8_t* row = raster.scanLine(y);
    const int width = raster.width();
    const PixelFormat format = raster.pixelFormat();
    if (Raster::isPaletteFormat(format)) {
        const std::size_t bytes = static_cast<std::size_t>(layout.rowBytes(width));
        std::memcpy(out, row, bytes);
        const unsigned usedBits = static_cast<unsigned>((static_cast<std::uint64_t>(width) * layout.bitsPerSample) % 8);
        // Clears the padding after the last pixel, so that stray bits never reach the file. Ten
        // 1-bit pixels use 2 bits of the last byte, and 0xFF00 >> 2 leaves the mask 0xC0.
        if (usedBits != 0)
            out[bytes - 1] &= static_cast<std::uint8_t>(0xFF00u >> usedBits);
        return;
    }
    for (int x = 0; x < width; ++x) {
        const PaletteEntry c = raster_rows::colorAt(row, x, format, raster.palette());
        out[3 * x] = c.red;
        out[3 * x + 1] = c.green;
        out[3 * x + 2] = c.blue;
    }
}

} // namespace zorvik
