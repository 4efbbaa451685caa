#pragma once
// A raster: width, height, pixel format and rows of pixels, top row first.
// 24-bit rows are B,G,R triples; 32-bit rows are B,G,R,X; 15-bit rows are 5-5-5 and 16-bit rows
// 5-6-5 little-endian words; 1-, 4- and 8-bit rows index the palette, most significant bits first.
// Every row starts on a 4-byte boundary (stride), as in a BMP file.

#include "core/pixel_buffer.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorvik {

enum class PixelFormat : int { Bits1 = 1, Bits4 = 4, Bits8 = 8, Bits15 = 15, Bits16 = 16, Bits24 = 24, Bits32 = 32 };

struct PaletteEntry {
    std::uint8_t blue = 0, green = 0, red = 0;
    bool operator==(const PaletteEntry&) const = default;
};

class Raster {
public:
    Raster() = default;
    // Zero-filled pixels; the palette formats start with an even grey ramp (black and white for 1 bit).
    // Negative sizes count as 0. Throws OutOfMemoryError when the pixels would take more memory than a
    // raster may have.
    Raster(int width, int height, PixelFormat format);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat pixelFormat() const { return format_; }
    static int bitsPerPixel(PixelFormat format)
    {
        return static_cast<int>(format) == 15 ? 16 : static_cast<int>(format);
    }

    // Bytes per row, a multiple of 4.
    std::size_t stride() const { return stride_; }
    std::uint8_t* scanLine(int y);
    const std::uint8_t* scanLine(int y) const;

    // Changing the size keeps the overlapping pixels and zero-fills the rest.
    void setSize(int width, int height);
    // Converting to another format keeps the picture's appearance (nearest palette colour when
    // going down to a palette format).
    void setPixelFormat(PixelFormat format);

    // Palette of the 1-, 4- and 8-bit formats; may be shorter than 2^bits entries.
    const std::vector<PaletteEntry>& palette() const { return palette_; }
    void setPalette(std::vector<PaletteEntry> palette) { palette_ = std::move(palette); }

    // Takes the other raster's size, format, palette and pixels.
    void assign(const Raster& other) { *this = other; }
    void assign(Raster&& other) { *this = std::move(other); }

    // Colour of pixel (x, y) whatever the format; used by conversion and by tests. An index past the
    // end of the palette reads as black.
    PaletteEntry pixelColor(int x, int y) const;
    // Sets pixel (x, y) to the colour, or to the nearest palette colour in the palette formats.
    void setPixelColor(int x, int y, PaletteEntry color);

    // Bytes of pixel memory: stride() * height().
    std::size_t byteSize() const { return pixels_.size(); }

    // Largest pixel buffer a raster may allocate: a quarter of the physical memory, at most 8 GiB,
    // unless more was allowed.
    static std::size_t maxBytes();
    // Raises maxBytes() to `bytes`: the window allows one picture all the memory for pictures
    // (see picture_memory.h), since what fits is decided by the panes' shares. Never lowers it.
    static void allowMaxBytes(std::uint64_t bytes);
    // Row length in bytes of a raster of this width and format (a multiple of 4), or 0 when the row
    // alone would be larger than maxBytes().
    static std::size_t strideFor(int width, PixelFormat format);
    // Whether a raster of this size and format stays within maxBytes().
    static bool fitsInMemory(int width, int height, PixelFormat format);
    // Throws the OutOfMemoryError a raster of this size and format would throw, unless it fits.
    static void checkFitsInMemory(int width, int height, PixelFormat format);
    static bool isPaletteFormat(PixelFormat format) { return static_cast<int>(format) <= 8; }
    // Bytes of a row of `width` pixels of `bits` bits each, padded to whole 4-byte words as in a
    // BMP file. No overflow for any int width and pixel size.
    static std::uint64_t paddedRowBytes(std::uint64_t width, int bits)
    {
        return (width * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    }
    static std::vector<PaletteEntry> greyPalette(int entries);

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bits24;
    std::size_t stride_ = 0;
    std::vector<PaletteEntry> palette_;
    PixelBuffer pixels_;
};

} // namespace zorvik
