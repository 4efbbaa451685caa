/*
 * Parses the start of a BMP file into a BmpLayout, reading one block large enough for the headers,
 * masks and palette. Fields are taken in file order, because each step depends on the one before:
 * the header size says where the fields lie, compression and depth say whether masks follow, and
 * masks and palette together fix the earliest place where pixels may start. A field outside the
 * block or one that contradicts another ends in throwInvalidBitmap, so a returned layout has
 * positive dimensions and a pixel offset inside the file.
 */
#include "formats/bmp/bmp_layout.h"

#include "core/picture_errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

namespace zorvik {

namespace {

// The file header, the longest known header, four masks and 256 four-byte palette entries: 14 +
// 124 + 16 + 1024 = 1178 bytes.
constexpr std::size_t largestHeaderBlock = bmp::fileHeaderSize + 124 + 16 + 256 * 4;

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    bool has(std::size_t offset, std::size_t count) const
    {
        // Written as a subtraction after the first test, since offset + count could wrap round and
        // pass.
        return offset <= bytes.size() && count <= bytes.size() - offset;
    }
    std::uint16_t u16(std::size_t at) const
    {
        if (!has(at, 2))
            throwInvalidBitmap();
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const
    {
        if (!has(at, 4))
            throwInvalidBitmap();
        return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
};

bool isKnownHeaderSize(std::uint32_t size)
{
    constexpr std::array<std::uint32_t, 8> known = {12, 16, 40, 52, 56, 64, 108, 124};
    return std::find(known.begin(), known.end(), size) != known.end();
}

bool isContiguous(std::uint32_t mask)
{
    // Must return before the shift: countr_zero gives 32 for zero, and shifting a 32-bit value by
    // 32 is undefined.
    if (mask == 0)
        return true;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    // A run of ones plus one shares no bit with itself: 0x07E0 shifts to 0x3F, and 0x3F & 0x40 is
    // 0. A mask with a gap such as 0x0500 shifts to 5, and 5 & 6 is 4, so it is refused.
    return (shifted & (shifted + 1)) == 0;
}

void checkCompression(const BmpLayout& layout, std::uint32_t headerSize)
{
    switch (layout.compression) {
        case bmp::rgb:
            if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 && layout.bitCount != 16 &&
                layout.bitCount != 24 && layout.bitCount != 32)
                throwInvalidBitmap();
            return;
        case bmp::rle8:
        case bmp::rle4:
            if (layout.bitCount != (layout.compression == bmp::rle8 ? 8 : 4))
                throwInvalidBitmap();
            return;
        case bmp::bitFields:
        case bmp::alphaBitFields:
            // In the 64-byte OS/2 header these numbers mean Huffman and RLE24, which we do not read.
            if (headerSize == 64 || (layout.bitCount != 16 && layout.bitCount != 32))
                throwInvalidBitmap();
            return;
        default:
            throwInvalidBitmap();
    }
}

BmpChannelMasks defaultMasks(int bitCount)
{
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0x00FF0000, 0x0000FF00, 0x000000FF};
}

} // namespace

void throwInvalidBitmap()
{
    throw InvalidPictureError("Bitmap image is not valid");
}

BmpLayout readBmpLayout(ByteSource& source)
{
    // A file shorter than the block gives a shorter vector, and the bounds checks in Reader then
    // refuse whatever field is cut off.
    std::vector<std::uint8_t> head(
        static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), largestHeaderBlock)));
    source.read(0, head);
    const Reader in{head};
    if (!in.has(0, 2) || head[0] != 'B' || head[1] != 'M')
        throwInvalidBitmap();

    BmpLayout layout;
    layout.pixelOffset = in.u32(10);
    const std::uint32_t headerSize = in.u32(14);
    if (!isKnownHeaderSize(headerSize))
        throwInvalidBitmap();
    const std::size_t info = bmp::fileHeaderSize;
    std::int64_t width = 0, height = 0;
    std::uint32_t colorsUsed = 0;
    if (headerSize == 12) {
        width = in.u16(info + 4);
        height = in.u16(info + 6);
        layout.bitCount = in.u16(info + 10);
    } else {
        // The cast to a signed type keeps a negative height, which marks rows stored from the top
        // down.
        width = static_cast<std::int32_t>(in.u32(info + 4));
        height = static_cast<std::int32_t>(in.u32(info + 8));
        layout.bitCount = in.u16(info + 14);
        if (headerSize >= 40) {
            layout.compression = in.u32(info + 16);
            colorsUsed = in.u32(info + 32);
        }
    }
    // INT_MIN is refused because its positive counterpart does not fit the int that holds the
    // height.
    if (width <= 0 || height == 0 || height == INT_MIN)
        throwInvalidBitmap();
    layout.width = static_cast<int>(width);
    layout.topDown = height < 0;
    layout.height = static_cast<int>(height < 0 ? -height : height);
    checkCompression(layout, headerSize);

    // Bit fields sit inside the larger headers, or follow the 40-byte one.
    std::size_t paletteStart = info + headerSize;
    layout.masks = defaultMasks(layout.bitCount);
    if (layout.compression == bmp::bitFields || layout.compression == bmp::alphaBitFields) {
        // Both cases give the same place for a 40-byte header, but only there do the masks lie
        // outside the header and push the palette back, by 12 or 16 bytes.
        const std::size_t at = headerSize >= 52 ? info + 40 : paletteStart;
        layout.masks = {in.u32(at), in.u32(at + 4), in.u32(at + 8)};
        if (headerSize < 52)
            paletteStart += layout.compression == bmp::alphaBitFields ? 16 : 12;
        const std::uint32_t limit = layout.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (std::uint32_t mask : {layout.masks.red, layout.masks.green, layout.masks.blue})
            if ((mask & ~limit) != 0 || !isContiguous(mask))
                throwInvalidBitmap();
    }

    if (layout.bitCount <= 8) {
        const std::size_t entrySize = headerSize == 12 ? 3 : 4;
        std::size_t entries = std::size_t{1} << layout.bitCount;
        if (colorsUsed != 0)
            entries = std::min<std::size_t>(entries, colorsUsed);
        // Writers that store fewer entries than they claim are caught by the pixel offset.
        if (layout.pixelOffset > paletteStart)
            entries = std::min<std::size_t>(entries, (layout.pixelOffset - paletteStart) / entrySize);
        // For example, an 8-bit file with a 40-byte header has its palette at 54; a pixel offset
        // of 118 leaves room for (118 - 54) / 4 = 16 entries, whatever the header claims.
        if (entries == 0 || !in.has(paletteStart, entries * entrySize))
            throwInvalidBitmap();
        layout.palette.resize(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint8_t* p = head.data() + paletteStart + i * entrySize;
            layout.palette[i] = {p[0], p[1], p[2]};
        }
        paletteStart += entries * entrySize;
    }
    // The readers subtract this offset from the file size without checking again, so it must lie
    // below that size.
    if (layout.pixelOffset < paletteStart || layout.pixelOffset >= source.size())
        throwInvalidBitmap();
    return layout;
}

} // namespace zorvik
