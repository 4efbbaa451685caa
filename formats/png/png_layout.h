#pragma once
// What a PNG file's header chunks say about its pixels, and how they become raster rows: each kind
// of PNG at the narrowest raster format that shows it, transparency laid over white.

#include "core/raster.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvik {

namespace png {
enum ColorType : int { grey = 0, rgb = 2, indexed = 3, greyAlpha = 4, rgba = 6 };
}

struct PngLayout {
    int width = 0;
    int height = 0;
    int colorType = png::grey;
    int bitDepth = 8;
    bool interlaced = false;
    // PLTE entries with the tRNS alpha of each already laid over white.
    std::vector<PaletteEntry> palette;
    // The single grey or RGB sample value that tRNS makes fully transparent, at the file's bit depth.
    std::optional<std::array<std::uint16_t, 3>> transparentKey;

    PixelFormat rasterFormat() const;
    // The palette a raster of rasterFormat() needs; empty means its own grey ramp.
    std::vector<PaletteEntry> rasterPalette() const;
    // Bytes of one decoded row as the file holds it (16-bit samples in host byte order).
    std::size_t fileRowBytes() const;
    // Whether a decoded file row is already a raster row, so that it can be decoded in place.
    bool rowsNeedNoConversion() const;
    // File row `in` into raster row `out`; the two do not overlap.
    void convertRow(const std::uint8_t* in, std::uint8_t* out) const;
};

} // namespace zorvik
