/*
 * Writes a raster as an uncompressed BMP: headers, optional colour masks or palette, then the rows
 * from the bottom up. The head is first gathered in a LittleEndianBlock, so its byte order does
 * not depend on the machine, and goes out in one write. The rows follow one by one through a
 * scratch buffer. Stream failures are checked once, at the end.
 */
#include "formats/bmp/bmp_writer.h"

#include "formats/bmp/bmp_layout.h"
#include "core/picture_errors.h"
#include "core/raster_rows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace zorvik {

namespace {

class LittleEndianBlock {
public:
    void u16(std::uint32_t v)
    {
        // Keeps only the low 16 bits, low byte first: 0x1234 becomes 34 12.
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void byte(std::uint8_t v) { bytes_.push_back(v); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Sizes past 4 GiB do not fit the header fields; 0 is allowed there for uncompressed data.
std::uint32_t sizeField(std::uint64_t size)
{
    return size > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(size);
}

} // namespace

void writeBmp(const Raster& raster, std::ostream& out)
{
    const PixelFormat format = raster.pixelFormat();
    const bool paletted = Raster::isPaletteFormat(format);
    // Without masks, 16-bit BMP pixels are read as 555, so 565 has to spell its layout out.
    const bool withMasks = format == PixelFormat::Bits16;
    const std::vector<PaletteEntry> palette =
        paletted ? raster_rows::paletteToWrite(raster) : std::vector<PaletteEntry>{};
    // The 12 bytes are the three masks. An 8-bit raster with 256 colours gives 14 + 40 + 1024 =
    // 1078.
    const std::uint64_t pixelOffset =
        bmp::fileHeaderSize + bmp::infoHeaderSize + (withMasks ? 12 : 0) + palette.size() * 4;
    // The raster's stride serves as the file's row length, so the four-byte row alignment BMP
    // requires rests on it.
    const std::uint64_t imageSize =
        static_cast<std::uint64_t>(raster.stride()) * static_cast<std::uint64_t>(raster.height());

    LittleEndianBlock head;
    head.byte('B');
    head.byte('M');
    head.u32(sizeField(pixelOffset + imageSize));
    head.u32(0);
    head.u32(static_cast<std::uint32_t>(pixelOffset));
    head.u32(bmp::infoHeaderSize);
    head.u32(static_cast<std::uint32_t>(raster.width()));
    // A positive height declares bottom-up rows and must agree with the row loop below.
    head.u32(static_cast<std::uint32_t>(raster.height()));
    head.u16(1);
    head.u16(static_cast<std::uint32_t>(Raster::bitsPerPixel(format)));
    head.u32(withMasks ? bmp::bitFields : bmp::rgb);
    head.u32(sizeField(imageSize));
    head.u32(3780); // 96 pixels per inch
    head.u32(3780);
    head.u32(static_cast<std::uint32_t>(palette.size()));
    head.u32(0);
    if (withMasks) {
        head.u32(0xF800);
        head.u32(0x07E0);
        head.u32(0x001F);
    }
    for (const PaletteEntry& entry : palette) {
        head.byte(entry.blue);
        head.byte(entry.green);
        head.byte(entry.red);
        head.byte(0);
    }
    out.write(reinterpret_cast<const char*>(head.bytes().data()), static_cast<std::streamsize>(head.bytes().size()));

    // The bytes past the last pixel of a row are whatever the raster holds; write zeros instead.
    const std::size_t used =
        static_cast<std::size_t>((static_cast<std::uint64_t>(raster.width()) * Raster::bitsPerPixel(format) + 7) / 8);
    // Starts zeroed and only its first `used` bytes are ever overwritten, so the padding stays
    // zero for each row. A 1-bit row of 10 pixels uses 2 bytes.
    std::vector<std::uint8_t> row(raster.stride());
    for (int y = raster.height() - 1; y >= 0 && out; --y) {
        std::memcpy(row.data(), raster.scanLine(y), used);
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    // An earlier failed write leaves the stream failed, so this test catches it too.
    if (!out.flush())
        throw Exception(kStreamWriteError);
}

} // namespace zorvik
