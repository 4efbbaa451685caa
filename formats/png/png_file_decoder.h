#pragma once
// One pass of decoding over a PNG file in memory, row by row, in the file's own sample layout.

#include "formats/png/png_layout.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zorvik {

class PngFileDecoder {
public:
    // Reads the chunks up to the pixel data. Throws InvalidPictureError for a file that is not a sound
    // PNG so far, and OutOfMemoryError when its picture would not fit a raster, before reading past
    // the first chunk.
    explicit PngFileDecoder(std::span<const std::uint8_t> file);
    ~PngFileDecoder();

    const PngLayout& layout() const { return layout_; }

    // The next row of a file that is not interlaced, top-down, into fileRowBytes() bytes at `out`.
    void decodeRow(std::uint8_t* out);
    // The next row of one of an interlaced file's passes, its pixels put where they belong in
    // `image`, whose rows are fileRowBytes() apart.
    void decodeInterlacedRow(std::uint8_t* image);
    bool allRowsDecoded() const { return rowsDecoded_ == rowsToDecode(); }
    // Calls of decodeInterlacedRow that decode an interlaced file.
    std::int64_t interlacedRowCount() const { return rowsToDecode(); }
    // After the last row: the chunks up to the end of the file must be whole too.
    void finish();
    // Whether the InvalidPictureError last thrown came from the file ending too soon, rather than
    // from damage: the rows decoded before it are sound.
    bool fileRanOut() const;

private:
    struct Library;
    void startRows();
    std::int64_t rowsToDecode() const { return static_cast<std::int64_t>(passes_) * layout_.height; }

    std::unique_ptr<Library> library_;
    PngLayout layout_;
    int passes_ = 1;
    bool started_ = false;
    std::int64_t rowsDecoded_ = 0;
};

} // namespace zorvik
