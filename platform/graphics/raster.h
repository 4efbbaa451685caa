#pragma once
// A raster: width, height, pixel format and rows of pixels, top row first.
// 24-bit rows are B,G,R triples; 32-bit rows are B,G,R,X; 15-bit rows are 5-5-5 and 16-bit rows
// 5-6-5 little-endian words; 1-, 4- and 8-bit rows index the palette, most significant bits first.
// Every row starts on a 4-byte boundary (stride), as in a BMP file.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvik {

class JpegImage;

enum class PixelFormat : int { Bits1 = 1, Bits4 = 4, Bits8 = 8, Bits15 = 15, Bits16 = 16, Bits24 = 24, Bits32 = 32 };

struct PaletteEntry {
    std::uint8_t blue = 0, green = 0, red = 0;
    bool operator==(const PaletteEntry&) const = default;
};

class Raster {
public:
    Raster() = default;
    // Throws EOutOfMemory when the pixels would take more memory than a raster may have.
    Raster(int width, int height, PixelFormat format);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat pixelFormat() const { return format_; }
    static int bitsPerPixel(PixelFormat format) { return static_cast<int>(format) == 15 ? 16 : static_cast<int>(format); }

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
    // Takes the decoded picture: 24-bit BGR for a colour JPEG, 8-bit grey for a greyscale one.
    void assign(JpegImage& jpeg);

    // Colour of pixel (x, y) whatever the format; used by conversion and by tests.
    PaletteEntry pixelColor(int x, int y) const;

    // Largest pixel buffer a raster may allocate.
    static std::size_t maxBytes();

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bits24;
    std::size_t stride_ = 0;
    std::vector<PaletteEntry> palette_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace zorvik
