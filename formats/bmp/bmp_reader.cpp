/*
 * Turns BMP pixels into rasters, the whole file at once through readBmp or a band of rows at a
 * time through BmpBands. Both parse the headers first, and for uncompressed data
 * checkUncompressedSize then establishes that the file holds all the rows the layout promises.
 * Depths and masks that a raster format matches are read straight into its rows, while other bit
 * fields are converted to 24-bit colour one row at a time. Run-length data is loaded whole and
 * decoded, so it is never served in bands.
 */
#include "formats/bmp/bmp_reader.h"

#include "formats/bmp/bmp_layout.h"
#include "formats/bmp/bmp_rle.h"
#include "core/picture_errors.h"
#include "core/raster_rows.h"

#include <algorithm>
#include <bit>
#include <span>
#include <vector>

namespace zorvik {

namespace {

constexpr BmpChannelMasks masks555{0x7C00, 0x03E0, 0x001F};
constexpr BmpChannelMasks masks565{0xF800, 0x07E0, 0x001F};
constexpr BmpChannelMasks masks888{0x00FF0000, 0x0000FF00, 0x000000FF};

// Brings one bit-field channel to 8 bits, spreading narrow fields over the whole range.
class ChannelScale {
public:
    // An empty mask gets shift 0, because countr_zero would give 32 and make the shift in the call
    // undefined; such a channel reads as 0.
    explicit ChannelScale(std::uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask))
    {}
    std::uint8_t operator()(std::uint32_t pixel) const
    {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ == 0)
            return 0;
        // Wide fields keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
        if (bits_ >= 8)
            return static_cast<std::uint8_t>(value >> (bits_ - 8));
        const std::uint32_t maximum = (1u << bits_) - 1;
        // Adding half the maximum rounds to nearest. With 5 bits, 16 becomes (4080 + 15) / 31 =
        // 132 and 31 becomes 255, so full intensity stays full.
        return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
    }

private:
    std::uint32_t mask_;
    int shift_;
    int bits_;
};

std::size_t usedRowBytes(const BmpLayout& layout)
{
    // Rounds up to whole bytes without the padding: 10 pixels of 1 bit use 2 bytes, though the row
    // takes 4 in the file.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(layout.width) * layout.bitCount + 7) / 8);
}

// Uncompressed rows may lack the padding of the very last row, but nothing more.
void checkUncompressedSize(const BmpLayout& layout, std::uint64_t fileSize)
{
    const std::uint64_t available = fileSize - layout.pixelOffset;
    const std::uint64_t stride = layout.fileStride();
    const std::uint64_t used = usedRowBytes(layout);
    // Testing available < used first keeps the subtraction from wrapping. For 3 x 2 pixels at 24
    // bits, used is 9 and the stride 12: 21 bytes pass, since (21 - 9) / 12 = 1, and 20 do not.
    if (available < used || (available - used) / stride < static_cast<std::uint64_t>(layout.height - 1))
        throwInvalidBitmap();
}

int rasterRow(const BmpLayout& layout, int fileRow)
{
    // The mapping is its own inverse. In a bottom-up file of 10 rows, file row 0 is raster row 9
    // and file row 9 is raster row 0.
    return layout.topDown ? fileRow : layout.height - 1 - fileRow;
}

void readRowsInPlace(ByteSource& source, const BmpLayout& layout, Raster& raster)
{
    const std::uint64_t available = source.size() - layout.pixelOffset;
    const std::uint64_t stride = layout.fileStride();
    std::vector<std::span<std::uint8_t>> rows(static_cast<std::size_t>(layout.height));
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        const bool last = fileRow == layout.height - 1;
        // Padding is read along with the pixels so that the spans cover the file without gaps;
        // only the last row may be shortened, when the file ends before its padding.
        const bool padded = !last || available >= stride * static_cast<std::uint64_t>(layout.height);
        rows[static_cast<std::size_t>(fileRow)] = {raster.scanLine(rasterRow(layout, fileRow)),
                                                   padded ? static_cast<std::size_t>(stride) : usedRowBytes(layout)};
    }
    source.readInto(layout.pixelOffset, rows);
}

void checkPaletteIndices(const BmpLayout& layout, const Raster& raster)
{
    // With a full palette no index of this depth can be out of range, so the scan over all pixels
    // is skipped.
    if (layout.palette.size() >= (std::size_t{1} << layout.bitCount))
        return;
    for (int y = 0; y < raster.height(); ++y) {
        const std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < raster.width(); ++x)
            if (raster_rows::readIndex(row, x, layout.bitCount) >= layout.palette.size())
                throwInvalidBitmap();
    }
}

// File row `fileRow` converted into the 24-bit row at `out`.
void convertBitFieldRow(ByteSource& source, const BmpLayout& layout, int fileRow, std::vector<std::uint8_t>& buffer,
                        std::uint8_t* out)
{
    const ChannelScale red(layout.masks.red), green(layout.masks.green), blue(layout.masks.blue);
    const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitCount / 8);
    // The caller's buffer is reused from row to row, so only the first row has to allocate.
    buffer.resize(usedRowBytes(layout));
    source.read(layout.pixelOffset + layout.fileStride() * static_cast<std::uint64_t>(fileRow), buffer);
    for (int x = 0; x < layout.width; ++x) {
        const std::uint8_t* p = buffer.data() + static_cast<std::size_t>(x) * bytesPerPixel;
        std::uint32_t pixel = p[0] | (p[1] << 8);
        if (bytesPerPixel == 4)
            pixel |= (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        // The 24-bit raster row stores blue first, then green, then red.
        out[3 * x] = blue(pixel);
        out[3 * x + 1] = green(pixel);
        out[3 * x + 2] = red(pixel);
    }
}

void convertBitFieldRows(ByteSource& source, const BmpLayout& layout, Raster& raster)
{
    std::vector<std::uint8_t> fileRow;
    for (int y = 0; y < layout.height; ++y)
        convertBitFieldRow(source, layout, y, fileRow, raster.scanLine(rasterRow(layout, y)));
}

Raster readRle(ByteSource& source, const BmpLayout& layout)
{
    const std::uint64_t size = source.size() - layout.pixelOffset;
    // Checked before the allocation below, since the size comes from the file's length and not
    // from the picture's dimensions.
    if (size > Raster::maxBytes())
        throw OutOfMemoryError("Out of memory: the bitmap is too large to load");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    source.read(layout.pixelOffset, data);
    Raster raster(layout.width, layout.height, rasterFormatFor(layout));
    raster.setPalette(layout.palette);
    decodeBmpRle(layout, data, raster);
    return raster;
}

} // namespace

PixelFormat rasterFormatFor(const BmpLayout& layout)
{
    switch (layout.bitCount) {
        case 1:
            return PixelFormat::Bits1;
        case 4:
            return PixelFormat::Bits4;
        case 8:
            return PixelFormat::Bits8;
        case 16:
            // A 16- or 32-bit file keeps its depth only when its masks equal a raster format's
            // own; otherwise Bits24 tells the readers to convert.
            if (layout.masks == masks555)
                return PixelFormat::Bits15;
            return layout.masks == masks565 ? PixelFormat::Bits16 : PixelFormat::Bits24;
        case 32:
            return layout.masks == masks888 ? PixelFormat::Bits32 : PixelFormat::Bits24;
        default:
            return PixelFormat::Bits24;
    }
}

Raster readBmp(ByteSource& source)
{
    const BmpLayout layout = readBmpLayout(source);
    // Branches off before the size check, which assumes rows of fixed length and would wrongly
    // refuse compressed data.
    if (layout.compression == bmp::rle8 || layout.compression == bmp::rle4)
        return readRle(source, layout);

    checkUncompressedSize(layout, source.size());
    const PixelFormat format = rasterFormatFor(layout);
    Raster raster(layout.width, layout.height, format);
    // A 24-bit raster from a file of another depth means that the masks need converting; a true
    // 24-bit file is read in place.
    if (format == PixelFormat::Bits24 && layout.bitCount != 24) {
        convertBitFieldRows(source, layout, raster);
        return raster;
    }
    readRowsInPlace(source, layout, raster);
    if (layout.bitCount <= 8) {
        raster.setPalette(layout.palette);
        // Can run only once the rows are in, as it looks at the pixels themselves.
        checkPaletteIndices(layout, raster);
    }
    return raster;
}

Raster readBmp(const std::uint8_t* data, std::size_t size)
{
    MemorySource source(data, size);
    return readBmp(source);
}

Raster readBmpFile(const std::string& path)
{
    FileSource source(path);
    return readBmp(source);
}

std::shared_ptr<BmpBands> BmpBands::open(std::shared_ptr<ByteSource> source)
{
    auto layout = std::make_shared<BmpLayout>(readBmpLayout(*source));
    // Null tells the caller to read the file whole; damaged headers or missing rows throw instead.
    if (layout->compression == bmp::rle8 || layout->compression == bmp::rle4)
        return nullptr;
    checkUncompressedSize(*layout, source->size());
    const PixelFormat format = rasterFormatFor(*layout);
    // Indices beyond a short palette are found only by reading every row.
    if (layout->bitCount <= 8 && layout->palette.size() < (std::size_t{1} << layout->bitCount))
        return nullptr;
    if (!Raster::fitsInMemory(layout->width, layout->height, format))
        return nullptr; // readBmp says so, in its own words
    return std::make_shared<BmpBands>(std::move(source), std::move(layout), format);
}

BmpBands::BmpBands(std::shared_ptr<ByteSource> source, std::shared_ptr<const BmpLayout> layout, PixelFormat format)
    : source_(std::move(source)), layout_(std::move(layout)), format_(format)
{}

int BmpBands::width() const
{
    return layout_->width;
}
int BmpBands::height() const
{
    return layout_->height;
}
const std::vector<PaletteEntry>& BmpBands::palette() const
{
    return layout_->palette;
}

void BmpBands::readRows(int first, int count, std::uint8_t* out, std::size_t stride)
{
    const BmpLayout& layout = *layout_;
    const auto fileRowOf = [&](int y) { return layout.topDown ? y : layout.height - 1 - y; };
    // Converted rows are read singly, in raster order, each with its own read from the source.
    if (format_ == PixelFormat::Bits24 && layout.bitCount != 24) {
        std::vector<std::uint8_t> buffer;
        for (int i = 0; i < count; ++i)
            convertBitFieldRow(*source_, layout, fileRowOf(first + i), buffer,
                               out + stride * static_cast<std::size_t>(i));
        return;
    }
    // The band's rows lie next to one another in the file: one read, each row straight to its place
    // (`stride` is a raster's, as long as a file row: both are padded to 4 bytes).
    const std::uint64_t fileStride = layout.fileStride();
    // Whole file rows are written to `out`, so a shorter stride would make each row overrun the
    // next.
    if (stride < fileStride)
        throw Exception(kStreamReadError);
    // Bottom-up bands are reversed in the file: with height 10, raster rows 2 to 4 are file rows 7
    // to 5, so the read starts at 5 and its first row goes to the band's last place.
    const int firstInFile = std::min(fileRowOf(first), fileRowOf(first + count - 1));
    std::vector<std::span<std::uint8_t>> rows;
    for (int fileRow = firstInFile; fileRow < firstInFile + count; ++fileRow) {
        const int y = fileRowOf(fileRow);
        const bool last = fileRow == layout.height - 1;
        // The file's last row is read without padding, which the size check allows to be absent.
        const std::size_t length = last ? usedRowBytes(layout) : static_cast<std::size_t>(fileStride);
        rows.push_back({out + stride * static_cast<std::size_t>(y - first), length});
    }
    source_->readInto(layout.pixelOffset + fileStride * static_cast<std::uint64_t>(firstInFile), rows);
}

} // namespace zorvik
