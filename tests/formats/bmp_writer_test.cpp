/*
 * Checks the BMP writer by writing small rasters to memory and examining the bytes. One test sends
 * random rasters through writer and reader and compares size, palette and pixels. The others look
 * at fixed header offsets and row positions directly, because a mistake shared by writer and
 * reader would cancel out in a round trip. The last covers pixel indices that have no palette
 * entry.
 */
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace zorvik {
namespace {

std::string written(const Raster& raster)
{
    std::ostringstream out;
    writeBmp(raster, out);
    return out.str();
}

// Assembles four little-endian bytes, starting from the highest: 36 00 00 00 gives 0x36. The cast
// to an unsigned byte matters because a plain char of 0x80 or more could be sign-extended and fill
// the upper bits.
std::uint32_t field32(const std::string& file, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(file[at + static_cast<std::size_t>(i)]);
    return value;
}

// Random pixels in every format; palette formats get a palette shorter than their maximum.
Raster randomRaster(PixelFormat format, std::mt19937& random)
{
    Raster raster(13, 5, format);
    if (Raster::isPaletteFormat(format)) {
        // Four bits give 16 - 3 = 13 entries and eight bits give 253. One bit keeps both of its
        // entries, since 2 - 3 would be negative.
        const int entries = format == PixelFormat::Bits1 ? 2 : (1 << Raster::bitsPerPixel(format)) - 3;
        std::vector<PaletteEntry> palette;
        for (int i = 0; i < entries; ++i)
            palette.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                               static_cast<std::uint8_t>(random())});
        raster.setPalette(palette);
        // Colours are drawn from the palette itself, so each pixel has an exact entry to refer to.
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                raster.setPixelColor(x, y, palette[random() % palette.size()]);
        return raster;
    }
    const std::size_t used = (13u * Raster::bitsPerPixel(format) + 7) / 8;
    for (int y = 0; y < raster.height(); ++y)
        for (std::size_t i = 0; i < used; ++i)
            raster.scanLine(y)[i] = static_cast<std::uint8_t>(random());
    if (format == PixelFormat::Bits15) // the top bit of a 5-5-5 word is not part of the pixel
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                raster.scanLine(y)[2 * x + 1] &= 0x7F;
    return raster;
}

TEST(BmpWriter, WriteThenReadGivesTheSameRasterInEveryFormat)
{
    // The fixed seed repeats the same pixels on each run, and passing the generator by reference
    // gives each format different ones.
    std::mt19937 random(7);
    for (PixelFormat format : {PixelFormat::Bits1, PixelFormat::Bits4, PixelFormat::Bits8, PixelFormat::Bits15,
                               PixelFormat::Bits16, PixelFormat::Bits24, PixelFormat::Bits32}) {
        const Raster original = randomRaster(format, random);
        const std::string file = written(original);
        const Raster back = readBmp(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        ASSERT_EQ(back.pixelFormat(), format);
        ASSERT_EQ(back.width(), original.width());
        ASSERT_EQ(back.height(), original.height());
        EXPECT_EQ(back.palette(), original.palette());
        for (int y = 0; y < original.height(); ++y) {
            // Only whole pixels count: the last byte of a 1- or 4-bit row holds unused bits.
            const std::size_t whole = (13u * Raster::bitsPerPixel(format)) / 8;
            EXPECT_EQ(std::memcmp(back.scanLine(y), original.scanLine(y), whole), 0)
                << static_cast<int>(format) << " row " << y;
            // Compares the pixels left out of the byte comparison too: at 4 bits, 13 pixels take
            // 52 bits, so memcmp covers 6 bytes and the thirteenth pixel is checked only here.
            for (int x = 0; x < original.width(); ++x)
                ASSERT_EQ(back.pixelColor(x, y), original.pixelColor(x, y)) << static_cast<int>(format);
        }
    }
}

TEST(BmpWriter, WritesAPlainInfoHeaderBottomUp)
{
    Raster raster(3, 2, PixelFormat::Bits24);
    raster.setPixelColor(0, 0, {1, 2, 3});
    const std::string file = written(raster);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(field32(file, 2), file.size());
    EXPECT_EQ(field32(file, 14), 40u);
    EXPECT_EQ(field32(file, 22), 2u); // positive height: bottom-up
    EXPECT_EQ(field32(file, 30), 0u); // BI_RGB
    const std::size_t offset = field32(file, 10);
    // Three 24-bit pixels take 9 bytes, padded to 12 per row. The bottom row therefore starts at
    // offset, its padding at offset + 9, and the top row at offset + 12.
    ASSERT_EQ(file.size(), offset + 2 * 12);
    EXPECT_EQ(file.substr(offset + 12, 3), std::string("\x01\x02\x03", 3)); // top row comes last
    EXPECT_EQ(file.substr(offset + 9, 3), std::string(3, '\0'));            // padding is zero
}

TEST(BmpWriter, Format565IsWrittenWithBitFields)
{
    const std::string file = written(Raster(2, 2, PixelFormat::Bits16));
    // The bit count is a 16-bit field, so the mask removes the first half of the compression field
    // that follows it.
    EXPECT_EQ(field32(file, 28) & 0xFFFF, 16u);
    EXPECT_EQ(field32(file, 30), 3u); // BI_BITFIELDS
    // The three colour masks directly follow the 14-byte file header and the 40-byte info header,
    // hence 54.
    EXPECT_EQ(field32(file, 54), 0xF800u);
    EXPECT_EQ(field32(file, 58), 0x07E0u);
    EXPECT_EQ(field32(file, 62), 0x001Fu);
}

TEST(BmpWriter, IndicesBeyondAShortPaletteStillGiveAReadableFile)
{
    Raster raster(2, 1, PixelFormat::Bits8);
    raster.setPalette({{9, 9, 9}});
    // Writes the raw index, as setting a colour could not produce an index outside the one-entry
    // palette. Pixel 0 is left as constructed and is expected to use entry 0.
    raster.scanLine(0)[1] = 5;
    const std::string file = written(raster);
    const Raster back = readBmp(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    EXPECT_EQ(back.pixelColor(0, 0), (PaletteEntry{9, 9, 9}));
    EXPECT_EQ(back.pixelColor(1, 0), PaletteEntry{});
}

} // namespace
} // namespace zorvik
