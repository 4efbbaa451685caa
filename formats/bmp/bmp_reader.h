#pragma once
// Reading BMP files: every common variant into a raster of the file's own pixel format.

#include "core/byte_source.h"
#include "core/raster.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorvik {

struct BmpLayout;

// Core (OS/2) and info headers up to V5; 1, 4 and 8 bits with full or short palettes, RLE8, RLE4,
// 16 bits (555 as Bits15, 565 as Bits16), 24 and 32 bits, bit fields, either row order. 16- and
// 32-bit bit fields other than the usual ones are read as 24 bits. Throws
// InvalidPictureError("Bitmap image is not valid") for damaged data and OutOfMemoryError for a picture
// larger than a raster may be.
Raster readBmp(ByteSource& source);
Raster readBmp(const std::uint8_t* data, std::size_t size);
// Also FileOpenError("Cannot open file %s").
Raster readBmpFile(const std::string& path);
// The raster format readBmp gives a file of this layout: the one that holds its pixels unchanged,
// or Bits24 when they need converting.
PixelFormat rasterFormatFor(const BmpLayout& layout);

// A BMP file whose rows are read later, a band at a time and in any order (a view reads the rows
// it shows first). Only for files whose rows need no check beyond the file's size: neither RLE
// nor indices into a short palette.
class BmpBands {
public:
    // Reads the header and checks the size as readBmp does, with the same failures; nullptr when
    // the file is of a kind that must be read whole.
    static std::shared_ptr<BmpBands> open(std::shared_ptr<ByteSource> source);

    int width() const;
    int height() const;
    PixelFormat format() const { return format_; }
    const std::vector<PaletteEntry>& palette() const;
    // Raster rows [first, first + count), `stride` bytes apart, as readBmp gives them. Throws
    // Exception("Stream read error") when the file no longer holds them.
    void readRows(int first, int count, std::uint8_t* out, std::size_t stride);

    BmpBands(std::shared_ptr<ByteSource> source, std::shared_ptr<const BmpLayout> layout, PixelFormat format);

private:
    std::shared_ptr<ByteSource> source_;
    std::shared_ptr<const BmpLayout> layout_;
    PixelFormat format_;
};

} // namespace zorvik
