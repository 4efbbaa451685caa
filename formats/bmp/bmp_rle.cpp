/*
 * Expands RLE8 or RLE4 data into palette indices, one two-byte code at a time. The decoder shares
 * a read position in the data and a cursor of column and file row among its methods. run() reads
 * each code, moves the cursor for the escapes, and hands runs to repeat() and literal stretches to
 * copyAbsolute(), which both write through targetRow() and put(). A broken bound throws midway, so
 * the raster may then be partly written.
 */
#include "formats/bmp/bmp_rle.h"

#include "core/raster_rows.h"

namespace zorvik {

namespace {

class RleDecoder {
public:
    RleDecoder(const BmpLayout& layout, std::span<const std::uint8_t> data, Raster& raster)
        : layout_(layout), data_(data), raster_(raster), bits_(layout.compression == bmp::rle8 ? 8 : 4)
    {}

    void run()
    {
        for (;;) {
            if (!has(2)) {
                // Some writers end with the last end-of-line instead of an end-of-bitmap.
                if (row_ >= layout_.height && position_ == data_.size())
                    return;
                throwInvalidBitmap();
            }
            const std::uint8_t count = data_[position_++];
            const std::uint8_t value = data_[position_++];
            if (count > 0) {
                repeat(count, value);
                continue;
            }
            switch (value) {
                case 0: // end of line
                    x_ = 0;
                    // Stops at the height, so surplus end-of-line codes are harmless until a code
                    // tries to draw.
                    if (row_ < layout_.height)
                        ++row_;
                    break;
                // Accepted at any row; rows not reached keep what the raster held.
                case 1: // end of bitmap
                    return;
                case 2: { // delta
                    if (!has(2))
                        throwInvalidBitmap();
                    // Landing exactly on the width or height passes, because the next drawing code
                    // checks for room itself.
                    x_ += data_[position_++];
                    row_ += data_[position_++];
                    if (x_ > layout_.width || row_ > layout_.height)
                        throwInvalidBitmap();
                    break;
                }
                default:
                    copyAbsolute(value);
            }
        }
    }

private:
    // position_ never passes the size, so the subtraction cannot wrap.
    bool has(std::size_t count) const { return count <= data_.size() - position_; }

    std::uint8_t* targetRow()
    {
        if (row_ >= layout_.height)
            throwInvalidBitmap();
        return raster_.scanLine(layout_.topDown ? row_ : layout_.height - 1 - row_);
    }

    void put(std::uint8_t* row, unsigned index)
    {
        if (index >= layout_.palette.size())
            throwInvalidBitmap();
        raster_rows::writeIndex(row, x_++, bits_, index);
    }

    void repeat(int count, std::uint8_t value)
    {
        if (count > layout_.width - x_)
            throwInvalidBitmap();
        std::uint8_t* row = targetRow();
        // RLE4 alternates the two nibbles, high one first: count 5 with value 0x12 gives 1, 2, 1,
        // 2, 1.
        for (int i = 0; i < count; ++i)
            put(row, bits_ == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
    }

    void copyAbsolute(int count)
    {
        const std::size_t bytes =
            bits_ == 8 ? static_cast<std::size_t>(count) : (static_cast<std::size_t>(count) + 1) / 2;
        // Literal data is padded to an even length: 5 RLE4 pixels take 3 bytes, padded to 4.
        const std::size_t padded = (bytes + 1) & ~std::size_t{1};
        if (!has(bytes) || count > layout_.width - x_)
            throwInvalidBitmap();
        std::uint8_t* row = targetRow();
        const std::uint8_t* source = data_.data() + position_;
        for (int i = 0; i < count; ++i)
            put(row, bits_ == 8 ? source[i] : (i % 2 == 0 ? source[i / 2] >> 4 : source[i / 2] & 0x0F));
        // The word padding may be cut off at the very end of the data.
        position_ += has(padded) ? padded : bytes;
    }

    const BmpLayout& layout_;
    std::span<const std::uint8_t> data_;
    Raster& raster_;
    const int bits_;
    std::size_t position_ = 0;
    int x_ = 0;
    int row_ = 0;
};

} // namespace

void decodeBmpRle(const BmpLayout& layout, std::span<const std::uint8_t> data, Raster& raster)
{
    RleDecoder(layout, data, raster).run();
}

} // namespace zorvik
