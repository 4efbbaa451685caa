/*
 * Checks the in-memory picture: how its rows are laid out, which sizes it refuses, what a resize
 * keeps and how colours fare when the pixel format changes. Resizing and converting work in place,
 * so tests that compare before and after take a copy first. Conversions are judged by reading
 * colours back through pixelColor, which looks them up in the palette for indexed formats, with a
 * tolerance where the target format cannot hold the exact colour.
 */
#include "core/picture_errors.h"
#include "core/raster.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace zorvik {
namespace {

constexpr PixelFormat allFormats[] = {PixelFormat::Bits1,  PixelFormat::Bits4,  PixelFormat::Bits8, PixelFormat::Bits15,
                                      PixelFormat::Bits16, PixelFormat::Bits24, PixelFormat::Bits32};

TEST(Raster, RowsAreFourByteAligned)
{
    struct Case {
        int width;
        PixelFormat format;
        std::size_t stride;
    };
    // The bits of a row are rounded up to whole bytes and then to a multiple of four. 33 pixels of
    // one bit need 5 bytes and take 8; 5 pixels of 24 bits need 15 and take 16. Bits15 occupies
    // two bytes per pixel, so 3 pixels need 6 and take 8.
    const Case cases[] = {
        {1, PixelFormat::Bits1, 4},  {33, PixelFormat::Bits1, 8},  {9, PixelFormat::Bits4, 8},
        {5, PixelFormat::Bits8, 8},  {3, PixelFormat::Bits15, 8},  {2, PixelFormat::Bits16, 4},
        {1, PixelFormat::Bits24, 4}, {5, PixelFormat::Bits24, 16}, {3, PixelFormat::Bits32, 12},
    };
    for (const Case& c : cases) {
        Raster raster(c.width, 2, c.format);
        EXPECT_EQ(raster.stride(), c.stride) << c.width << " x " << static_cast<int>(c.format);
        // The signed difference also fixes the direction: row 1 lies after row 0 in memory,
        // exactly one stride further on.
        EXPECT_EQ(raster.scanLine(1) - raster.scanLine(0), static_cast<std::ptrdiff_t>(c.stride));
    }
}

TEST(Raster, RefusesSizesBeyondTheMemoryBound)
{
    EXPECT_GT(Raster::maxBytes(), std::size_t{1} << 20);
    EXPECT_LE(Raster::maxBytes(), std::size_t{8} << 30);
    // A quarter of the machine's memory, so that three panes at the limit still fit.
    const auto physical =
        static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_LE(Raster::maxBytes(), physical / 4);
    // The sizes have to be multiplied in a wide type. This one comes to nearly 2^64 bytes, past a
    // signed 64-bit integer, and the next to about 25.8 billion, past 32 bits; a product that
    // wrapped around could look small enough to allocate.
    EXPECT_THROW(Raster(INT_MAX, INT_MAX, PixelFormat::Bits32), OutOfMemoryError);
    EXPECT_THROW(Raster(INT_MAX, 3, PixelFormat::Bits32), OutOfMemoryError);
    EXPECT_THROW(Raster(70000, 70000, PixelFormat::Bits24), OutOfMemoryError);
    Raster raster(10, 10, PixelFormat::Bits24);
    EXPECT_THROW(raster.setSize(INT_MAX, 3), OutOfMemoryError);
    EXPECT_EQ(raster.width(), 10); // unchanged after the refusal
    // The question can be asked without allocating. Even at one bit per pixel this is 2^27 bytes a
    // row times 2^30 rows.
    EXPECT_FALSE(Raster::fitsInMemory(1 << 30, 1 << 30, PixelFormat::Bits1));
}

TEST(Raster, SetSizeKeepsOverlapAndClearsTheRest)
{
    Raster raster(3, 2, PixelFormat::Bits24);
    // Each pixel carries its own coordinates plus one, so a pixel that moved during the resize
    // would show, and none equals the cleared colour.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            raster.setPixelColor(x, y, {static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 9});
    // One side shrinks while the other grows, so rows have to be copied by their old and new
    // widths and the added row cleared.
    raster.setSize(2, 3);
    EXPECT_EQ(raster.pixelColor(1, 1), (PaletteEntry{2, 2, 9}));
    EXPECT_EQ(raster.pixelColor(0, 2), PaletteEntry{});
    raster.setSize(4, 3);
    EXPECT_EQ(raster.pixelColor(2, 0), PaletteEntry{}); // the column cut off before does not come back
}

TEST(Raster, SetSizeOfOneBitRasterClearsCutOffBits)
{
    // Both widths fit the same four-byte row, so the byte stays in place and its unused bits must
    // be cleared explicitly. The leftmost pixel is the highest bit: keeping three of 0xFF leaves
    // 11100000, or 0xE0.
    Raster raster(8, 1, PixelFormat::Bits1);
    raster.scanLine(0)[0] = 0xFF;
    raster.setSize(3, 1);
    raster.setSize(8, 1);
    EXPECT_EQ(raster.scanLine(0)[0], 0xE0);
}

// A few distinct colours survive any conversion whose format can hold them.
TEST(RasterConversion, FewColoursRoundTripThroughEveryFormat)
{
    const PaletteEntry black{0, 0, 0}, white{255, 255, 255}, red{0, 0, 255}, teal{128, 128, 0};
    for (PixelFormat format : allFormats) {
        // One bit per pixel can hold only two colours, so that format gets black and white while
        // the others get three colours.
        const bool twoColours = format == PixelFormat::Bits1;
        Raster raster(5, 3, PixelFormat::Bits24);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                raster.setPixelColor(x, y, (x + y) % 2 ? white : (twoColours ? black : (x < 2 ? red : teal)));
        const Raster original = raster;
        raster.setPixelFormat(format);
        EXPECT_EQ(raster.pixelFormat(), format);
        raster.setPixelFormat(PixelFormat::Bits24);
        // These formats keep five bits for at least some channels and lose the lowest three, so a
        // value can shift by up to 7: 255 becomes 248 if the lost bits return as zeros.
        const int tolerance = (format == PixelFormat::Bits15 || format == PixelFormat::Bits16) ? 7 : 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const PaletteEntry a = original.pixelColor(x, y), b = raster.pixelColor(x, y);
                EXPECT_LE(std::abs(a.red - b.red), tolerance) << static_cast<int>(format) << " at " << x << "," << y;
                EXPECT_LE(std::abs(a.green - b.green), tolerance);
                EXPECT_LE(std::abs(a.blue - b.blue), tolerance);
            }
    }
}

TEST(RasterConversion, ManyColoursGoToTheNearestPaletteColour)
{
    // Each pixel has a colour of its own, 256 x 64 = 16384 in all, far more than the 256 a palette
    // can hold, so most have to be approximated.
    Raster raster(256, 64, PixelFormat::Bits24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            raster.setPixelColor(
                x, y,
                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 4), static_cast<std::uint8_t>(255 - x)});
    Raster eightBit = raster;
    eightBit.setPixelFormat(PixelFormat::Bits8);
    ASSERT_EQ(eightBit.palette().size(), 256u);
    // Steps of 7 and 13 sample the picture across both directions without comparing every pixel.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 256; x += 13) {
            const PaletteEntry a = raster.pixelColor(x, y), b = eightBit.pixelColor(x, y);
            EXPECT_LE(std::abs(a.red - b.red), 26);
            EXPECT_LE(std::abs(a.green - b.green), 26);
            EXPECT_LE(std::abs(a.blue - b.blue), 26);
        }
}

TEST(RasterConversion, GreyPictureKeepsAGreyPalette)
{
    Raster raster(256, 1, PixelFormat::Bits24);
    for (int x = 0; x < 256; ++x)
        raster.setPixelColor(
            x, 0, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x)});
    // 256 greys go into 16 entries. Spaced evenly they lie 255 / 15 = 17 apart, so the nearest is
    // at most 8.5 away, which the bound of 9 below allows for.
    raster.setPixelFormat(PixelFormat::Bits4);
    for (int x = 0; x < 256; ++x) {
        const PaletteEntry c = raster.pixelColor(x, 0);
        // Equal channels matter apart from closeness: a slightly tinted entry could pass the
        // tolerance and still colour a grey picture.
        EXPECT_EQ(c.red, c.green);
        EXPECT_EQ(c.green, c.blue);
        EXPECT_LE(std::abs(c.red - x), 9) << x;
    }
}

TEST(RasterConversion, PaletteIndexBeyondThePaletteReadsBlack)
{
    Raster raster(2, 1, PixelFormat::Bits8);
    // The palette has a single entry, so index 0 is the only valid one. The first pixel is never
    // written and reads that entry, as a new raster starts with zero indexes.
    raster.setPalette({{10, 20, 30}});
    raster.scanLine(0)[1] = 200;
    EXPECT_EQ(raster.pixelColor(0, 0), (PaletteEntry{10, 20, 30}));
    EXPECT_EQ(raster.pixelColor(1, 0), PaletteEntry{});
}

} // namespace
} // namespace zorvik
