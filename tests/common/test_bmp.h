/*
 * Assembles a BMP file byte by byte from a struct of header fields. makeBmp collects the info
 * header, colour masks and palette in one buffer first, because the 14-byte file header in front
 * must state the offset and total size that follow from its length. The pixels go in last, just as
 * given. No field is checked against another, so contradictory values reach the file unchanged.
 */
#pragma once
// Hand-made BMP files for the reader tests: every header field can be set, including wrong ones.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zorvik::test {

struct BmpFields {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint8_t> palette; // 4 bytes an entry (3 for the 12-byte header)
    std::vector<std::uint32_t> masks;  // written after a 40-byte header, inside larger ones
    std::vector<std::uint8_t> pixels;
    std::optional<std::uint32_t> pixelOffset; // computed when not given
};

namespace bmp_detail {

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Low half first gives BMP's little-endian order: 0x11223344 is stored as 44 33 22 11.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace bmp_detail

inline std::vector<std::uint8_t> makeBmp(const BmpFields& f)
{
    using namespace bmp_detail;
    std::vector<std::uint8_t> header;
    put32(header, f.headerSize);
    if (f.headerSize == 12) {
        put16(header, static_cast<std::uint32_t>(f.width));
        put16(header, static_cast<std::uint32_t>(f.height));
        put16(header, 1);
        put16(header, f.bitCount);
    } else {
        put32(header, static_cast<std::uint32_t>(f.width));
        // A negative height keeps its two's complement bits, -2 becoming 0xFFFFFFFE, which BMP
        // readers take as rows stored top first.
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
        // Pads to the declared size: 40 bytes of fields and three masks make 52, and a 124-byte
        // header gets 72 zeros. A declared size below what was written cuts the header short
        // instead.
        header.resize(f.headerSize, 0);
    }
    if (f.headerSize <= 40)
        for (std::uint32_t mask : f.masks)
            put32(header, mask);
    header.insert(header.end(), f.palette.begin(), f.palette.end());

    // With a 40-byte header and three masks the default is 14 + 40 + 12 = 66. An explicit offset
    // changes this field only; the pixels do not move.
    const auto offset = f.pixelOffset.value_or(static_cast<std::uint32_t>(14 + header.size()));
    std::vector<std::uint8_t> file = {'B', 'M'};
    put32(file, static_cast<std::uint32_t>(14 + header.size() + f.pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), f.pixels.begin(), f.pixels.end());
    return file;
}

// A grey palette of n entries, 4 bytes each.
inline std::vector<std::uint8_t> greyPaletteBytes(int entries)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < entries; ++i) {
        // Spreads the levels from 0 to 255, so 4 entries give 0, 85, 170, 255. A single entry is
        // black, which also avoids dividing by zero.
        const auto level = static_cast<std::uint8_t>(entries == 1 ? 0 : i * 255 / (entries - 1));
        bytes.insert(bytes.end(), {level, level, level, 0});
    }
    return bytes;
}

} // namespace zorvik::test
