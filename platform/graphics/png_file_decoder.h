#pragma once
// One pass of decoding over a PNG file in memory, row by row, in the file's own sample layout.

#include "platform/graphics/png_layout.h"

#include <cstdint>
#include <memory>
#include <span>

struct spng_ctx;

namespace zorvik {

class PngFileDecoder {
public:
    // Reads the chunks up to the pixel data. Throws EInvalidGraphic for a file that is not a sound
    // PNG so far, and EOutOfMemory when its picture would not fit a raster, before reading past
    // the first chunk.
    explicit PngFileDecoder(std::span<const std::uint8_t> file);
    const PngLayout& layout() const { return layout_; }

    // The next row of a file that is not interlaced, top-down, into fileRowBytes() bytes at `out`.
    void decodeRow(std::uint8_t* out);
    // The next row of one of an interlaced file's passes, its pixels put where they belong in
    // `image`, whose rows are fileRowBytes() apart.
    void decodeInterlacedRow(std::uint8_t* image);
    bool allRowsDecoded() const { return lastRowDone_; }
    // Rows of all seven passes of an interlaced file together.
    std::int64_t interlacedRowCount() const;
    // After the last row: the chunks up to the end of the file must be whole too.
    void finish();

private:
    void startRows();

    struct ContextFree {
        void operator()(spng_ctx* context) const;
    };
    std::unique_ptr<spng_ctx, ContextFree> context_;
    std::span<const std::uint8_t> file_;
    PngLayout layout_;
    bool started_ = false;
    bool lastRowDone_ = false;
};

} // namespace zorvik
