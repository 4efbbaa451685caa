// Reduced copies: each is the one before halved by a rounded 2x2 average, the chain stops at a
// single pixel, and together they take about a third of the raster's memory.

#include "platform/graphics/reduced_copies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace zorvik {
namespace {

// Pixel values that differ in every channel, row and column, so that a misplaced block or a
// swapped channel shows.
Raster patterned(int width, int height, PixelFormat format)
{
    Raster raster(width, height, format);
    const int bytes = Raster::bitsPerPixel(format) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytes; ++c)
                raster.scanLine(y)[x * bytes + c] = static_cast<std::uint8_t>((x * 37 + y * 101 + c * 59) % 256);
    return raster;
}

// The plain average of the pixels of `source` in the 2x2 block at (2x, 2y), as a reader would
// write it: sum the block's pixels that exist and round to the nearest.
int blockAverage(const Raster& source, int x, int y, int channel, int bytes)
{
    int sum = 0;
    int count = 0;
    for (int sy = 2 * y; sy <= 2 * y + 1; ++sy)
        for (int sx = 2 * x; sx <= 2 * x + 1; ++sx)
            if (sx < source.width() && sy < source.height()) {
                sum += source.scanLine(sy)[sx * bytes + channel];
                ++count;
            }
    return (2 * sum + count) / (2 * count);
}

struct ByteFormatCase {
    const char* what;
    PixelFormat format;
    int width, height;
};

void PrintTo(const ByteFormatCase& c, std::ostream* out)
{
    *out << c.what;
}

class HalvedByAveragingTest : public ::testing::TestWithParam<ByteFormatCase> {};

TEST_P(HalvedByAveragingTest, EveryPixelIsTheRoundedAverageOfItsBlock)
{
    const ByteFormatCase& c = GetParam();
    Raster source = patterned(c.width, c.height, c.format);
    if (c.format == PixelFormat::Bits8)
        source.setPalette(Raster::greyPalette(256));
    const Raster halved = halvedByAveraging(source);

    ASSERT_EQ(halved.pixelFormat(), c.format);
    ASSERT_EQ(halved.width(), (c.width + 1) / 2);
    ASSERT_EQ(halved.height(), (c.height + 1) / 2);
    const int bytes = Raster::bitsPerPixel(c.format) / 8;
    for (int y = 0; y < halved.height(); ++y)
        for (int x = 0; x < halved.width(); ++x)
            for (int channel = 0; channel < bytes; ++channel) {
                ASSERT_EQ(halved.scanLine(y)[x * bytes + channel], blockAverage(source, x, y, channel, bytes))
                    << "pixel " << x << ", " << y << " channel " << channel;
            }
    if (c.format == PixelFormat::Bits8) {
        EXPECT_EQ(halved.palette(), source.palette());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HalvedByAveragingTest,
                         ::testing::Values(ByteFormatCase{"colour_even", PixelFormat::Bits24, 8, 6},
                                           ByteFormatCase{"colour_odd_width_and_height", PixelFormat::Bits24, 7, 5},
                                           ByteFormatCase{"colour_32_bit", PixelFormat::Bits32, 6, 4},
                                           ByteFormatCase{"grey", PixelFormat::Bits8, 9, 3},
                                           ByteFormatCase{"single_pixel", PixelFormat::Bits24, 1, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(HalvedByAveraging, ThinLineFadesInsteadOfVanishing)
{
    // A one-pixel black line on white: every other sampling would drop or keep it whole.
    Raster source(8, 4, PixelFormat::Bits8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            source.scanLine(y)[x] = x == 3 ? 0 : 255;
    const Raster halved = halvedByAveraging(source);
    EXPECT_EQ(halved.scanLine(0)[1], 128);  // (255 + 0 + 255 + 0) / 4, rounded
    EXPECT_EQ(halved.scanLine(1)[0], 255);
}

TEST(HalvedByAveraging, PaletteAndLowBitFormatsAverageTheirColours)
{
    struct Case {
        const char* what;
        PixelFormat format;
        bool colourPalette;
        PixelFormat halvedFormat;
    };
    for (const Case& c : {Case{"1 bit, black and white", PixelFormat::Bits1, false, PixelFormat::Bits8},
                          Case{"4 bits, greys", PixelFormat::Bits4, false, PixelFormat::Bits8},
                          Case{"4 bits, colours", PixelFormat::Bits4, true, PixelFormat::Bits24},
                          Case{"16 bits", PixelFormat::Bits16, false, PixelFormat::Bits24}}) {
        Raster source(3, 2, c.format);
        if (c.colourPalette)
            source.setPalette({{0, 0, 0}, {255, 255, 255}, {0, 0, 255}});
        source.setPixelColor(0, 0, {255, 255, 255});
        source.setPixelColor(1, 1, {255, 255, 255});
        source.setPixelColor(2, 0, {255, 255, 255});
        const Raster halved = halvedByAveraging(source);
        ASSERT_EQ(halved.pixelFormat(), c.halvedFormat) << c.what;
        ASSERT_EQ(halved.width(), 2) << c.what;
        EXPECT_EQ(halved.pixelColor(0, 0), (PaletteEntry{128, 128, 128})) << c.what;  // two white of four
        EXPECT_EQ(halved.pixelColor(1, 0), (PaletteEntry{128, 128, 128})) << c.what;  // one white of the two there are
    }
}

TEST(ReducedCopies, LevelsHalveUntilTheyWouldCostMoreThanAThird)
{
    const Raster source = patterned(640, 96, PixelFormat::Bits24);
    ReducedCopies copies;
    EXPECT_EQ(copies.levelsMade(), 0);
    const Raster& third = copies.level(source, 3);
    EXPECT_EQ(copies.levelsMade(), 3);  // the levels before it came first
    EXPECT_EQ(third.width(), 80);
    EXPECT_EQ(third.height(), 12);
    // Level 3 is level 2 halved, not the source sampled.
    const Raster expected = halvedByAveraging(halvedByAveraging(halvedByAveraging(source)));
    for (int y = 0; y < expected.height(); ++y)
        ASSERT_EQ(std::memcmp(third.scanLine(y), expected.scanLine(y), 3 * 80), 0) << "row " << y;

    // 184320 bytes: levels of 46080, 11520, 2880, 720 and 180 bytes fit in a third (61440); the
    // sixth, 10 x 2 with rows padded to 32 bytes, would pass it, so a deeper level gives the fifth.
    const Raster& deepest = copies.level(source, 40);
    EXPECT_EQ(copies.levelsMade(), 5);
    EXPECT_EQ(deepest.width(), 20);
    EXPECT_EQ(deepest.height(), 3);
    EXPECT_LE(copies.byteSize(), source.byteSize() / 3);

    // A 1-bit picture's copies are 8-bit grey, within a third of what the picture would take at
    // that depth, so it too is drawn small from averages.
    const Raster bits = patterned(640, 96, PixelFormat::Bits1);
    ReducedCopies grey;
    const Raster& quarter = grey.level(bits, 2);
    EXPECT_EQ(quarter.pixelFormat(), PixelFormat::Bits8);
    EXPECT_EQ(quarter.width(), 160);
    EXPECT_LE(grey.byteSize(), 640u * 96 / 3);

copies.clear();
    EXPECT_EQ(copies.levelsMade(), 0);
    EXPECT_EQ(copies.byteSize(), 0u);
}

} // namespace
} // namespace zorvik
