/*
 * Builds a BMP file in memory from the given fields, without checking that they agree. The info
 * header, masks and palette are gathered in one buffer first, because its size decides where the
 * pixels start; the 14-byte file header then goes in front and the pixels behind. Numbers are
 * written low byte first, whatever the host's byte order.
 */
#include "test_bmp.h"

namespace zorvik::test {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> makeBmp(const BmpFields& f)
{
    std::vector<std::uint8_t> header;
    put32(header, f.headerSize);
    if (f.headerSize == 12) {
        put16(header, static_cast<std::uint32_t>(f.width));
        put16(header, static_cast<std::uint32_t>(f.height));
        put16(header, 1);
        put16(header, f.bitCount);
    } else {
        put32(header, static_cast<std::uint32_t>(f.width));
        put32(header, static_cast<std::uint32_t>(f.height));
        put16(header, 1);
        put16(header, f.bitCount);
        put32(header, f.compression);
        put32(header, static_cast<std::uint32_t>(f.pixels.size()));
        put32(header, 2835);
        put32(header, 2835);
        put32(header, f.colorsUsed);
        put32(header, 0);
        if (f.headerSize > 40)
            for (std::uint32_t mask : f.masks)
                put32(header, mask);
        // The fields above fill exactly 40 bytes, so masks in a larger header begin at byte 40;
        // zeros then pad it to the declared size.
        header.resize(f.headerSize, 0);
    }
    if (f.headerSize <= 40)
        for (std::uint32_t mask : f.masks)
            put32(header, mask);
    header.insert(header.end(), f.palette.begin(), f.palette.end());

    // With a 40-byte header, no masks and 256 four-byte palette entries this gives 14 + 40 + 1024
    // = 1078.
    const auto offset = f.pixelOffset.value_or(static_cast<std::uint32_t>(14 + header.size()));
    std::vector<std::uint8_t> file = {'B', 'M'};
    put32(file, static_cast<std::uint32_t>(14 + header.size() + f.pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), f.pixels.begin(), f.pixels.end());
    return file;
}

std::vector<std::uint8_t> greyPaletteBytes(int entries)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < entries; ++i) {
        // Four entries give 0, 85, 170 and 255; a single entry is handled apart to avoid dividing
        // by zero.
        const auto level = static_cast<std::uint8_t>(entries == 1 ? 0 : i * 255 / (entries - 1));
        bytes.insert(bytes.end(), {level, level, level, 0});
    }
    return bytes;
}

} // namespace zorvik::test
