// Reduced copies: each halving gives a block 3/8 of its mean plus 5/8 of its darkest value, so a
// one-pixel dark line stays at least half dark down to 1/8 while flat areas keep their level;
// 1-bit pictures halve through tables into 8-bit grey and skip the level whose copy would take
// more memory than the picture.

#include "render/reduced_copies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// One channel of a picture, as plain numbers.
using Plane = std::vector<std::vector<int>>;

// The documented halving, written out plainly: the block of up to four pixels at (2x, 2y), an odd
// last column or row standing in for the one missing, becomes 3/8 of its mean plus 5/8 of its
// darkest value, rounded to the nearest.
Plane halvedPlane(const Plane& plane)
{
    const int height = static_cast<int>(plane.size());
    const int width = static_cast<int>(plane[0].size());
    Plane halved(static_cast<std::size_t>((height + 1) / 2),
                 std::vector<int>(static_cast<std::size_t>((width + 1) / 2)));
    for (int y = 0; y < (height + 1) / 2; ++y)
        for (int x = 0; x < (width + 1) / 2; ++x) {
            double sum = 0;
            int darkest = 255;
            for (int sy : {2 * y, std::min(2 * y + 1, height - 1)})
                for (int sx : {2 * x, std::min(2 * x + 1, width - 1)}) {
                    sum += plane[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)];
                    darkest = std::min(darkest, plane[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)]);
                }
            halved[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                static_cast<int>(std::lround(0.375 * (sum / 4) + 0.625 * darkest));
        }
    return halved;
}

// Channel `channel` (0 blue, 1 green, 2 red) of every pixel, read through pixelColor.
Plane planeOf(const Raster& raster, int channel)
{
    Plane plane(static_cast<std::size_t>(raster.height()), std::vector<int>(static_cast<std::size_t>(raster.width())));
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const PaletteEntry colour = raster.pixelColor(x, y);
            const int channels[3] = {colour.blue, colour.green, colour.red};
            plane[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = channels[channel];
        }
    return plane;
}

// The first pixel of `copy` (left..left+width, top..top+height of the reference) that differs
// from `expected` in any channel, described; empty when all agree.
std::string firstDifference(const Raster& copy, const std::vector<Plane>& expected, int left = 0, int top = 0)
{
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) {
            const PaletteEntry colour = copy.pixelColor(x, y);
            const int channels[3] = {colour.blue, colour.green, colour.red};
            for (int c = 0; c < 3; ++c)
                if (channels[c] != expected[static_cast<std::size_t>(c)][static_cast<std::size_t>(top + y)]
                                           [static_cast<std::size_t>(left + x)])
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " channel " + std::to_string(c) +
                           ": " + std::to_string(channels[c]);
        }
    return {};
}

std::vector<Plane> halvedPlanes(std::vector<Plane> planes, int times)
{
    for (Plane& plane : planes)
        for (int i = 0; i < times; ++i)
            plane = halvedPlane(plane);
    return planes;
}

std::vector<Plane> planesOf(const Raster& raster)
{
    return {planeOf(raster, 0), planeOf(raster, 1), planeOf(raster, 2)};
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

class HalvingTest : public ::testing::TestWithParam<ByteFormatCase> {};

TEST_P(HalvingTest, EveryPixelIsTheDocumentedBlendOfItsBlock)
{
    const ByteFormatCase& c = GetParam();
    Raster source = patterned(c.width, c.height, c.format);
    if (c.format == PixelFormat::Bits8)
        source.setPalette(Raster::greyPalette(256));
    const Raster halved = halvedKeepingDarkLines(source);

    ASSERT_EQ(halved.pixelFormat(), c.format);
    ASSERT_EQ(halved.width(), (c.width + 1) / 2);
    ASSERT_EQ(halved.height(), (c.height + 1) / 2);
    EXPECT_EQ(firstDifference(halved, halvedPlanes(planesOf(source), 1)), "");
    if (c.format == PixelFormat::Bits8) {
        EXPECT_EQ(halved.palette(), source.palette());
    }
    // The quarter made two halved rows at a time is the halved picture halved.
    const Raster quartered = quarteredKeepingDarkLines(source);
    EXPECT_EQ(firstDifference(quartered, halvedPlanes(planesOf(source), 2)), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, HalvingTest,
                         ::testing::Values(ByteFormatCase{"colour_even", PixelFormat::Bits24, 8, 6},
                                           ByteFormatCase{"colour_odd_width_and_height", PixelFormat::Bits24, 7, 5},
                                           ByteFormatCase{"colour_32_bit", PixelFormat::Bits32, 6, 4},
                                           ByteFormatCase{"grey", PixelFormat::Bits8, 9, 3},
                                           ByteFormatCase{"single_pixel", PixelFormat::Bits24, 1, 1},
                                           // Wide enough for whole vector steps and the rest after them.
                                           ByteFormatCase{"colour_wide_odd", PixelFormat::Bits24, 45, 7},
                                           ByteFormatCase{"colour_32_bit_wide_odd", PixelFormat::Bits32, 23, 5},
                                           ByteFormatCase{"grey_wide_odd", PixelFormat::Bits8, 75, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

// The vector path against the plain loop, on every width up to a few steps of either and on bytes
// that reach both ends of the range, where a sum or a product would overflow first.
TEST(HalveByteRows, TheVectorPathGivesThePlainLoopsBytes)
{
    std::uint32_t state = 12345;
    auto nextByte = [&state] {
        state = state * 1664525u + 1013904223u;
        const std::uint8_t byte = static_cast<std::uint8_t>(state >> 24);
        return byte < 32 ? std::uint8_t{0} : byte > 224 ? std::uint8_t{255} : byte;
    };
    for (const int bytes : {1, 3, 4})
        for (int width = 1; width <= 80; ++width) {
            // Rows exactly as long as their pixels, so that a read or write past them shows under a
            // sanitizer.
            const std::size_t rowBytes = static_cast<std::size_t>(width * bytes);
            const std::size_t halvedBytes = static_cast<std::size_t>((width + 1) / 2 * bytes);
            std::vector<std::uint8_t> top(rowBytes), bottom(rowBytes);
            for (std::size_t i = 0; i < rowBytes; ++i) {
                top[i] = nextByte();
                bottom[i] = nextByte();
            }
            std::vector<std::uint8_t> fast(halvedBytes), plain(halvedBytes);
            halveByteRows(top.data(), bottom.data(), fast.data(), width, bytes);
            halveByteRowsPortable(top.data(), bottom.data(), plain.data(), width, bytes);
            ASSERT_EQ(fast, plain) << bytes << " bytes a pixel, " << width << " wide";
        }
}

// What a picture shows for the two goals: a thin black line on white, or a flat area.
enum class Scene { HorizontalLine, VerticalLine, Flat };

struct LinesCase {
    const char* what;
    PixelFormat format;
    Scene scene;
    PaletteEntry background;
};

void PrintTo(const LinesCase& c, std::ostream* out)
{
    *out << c.what;
}

class DarkLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DarkLinesTest, LinesStayHalfDarkAndFlatAreasKeepTheirLevelDownToAnEighth)
{
    const LinesCase& c = GetParam();
    // An odd height leaves odd blocks, and the line lies off the blocks' grid; the picture is large
    // enough for its copies down to 1/8 to fit their budget.
    const int width = 96, height = 301, line = 37;
    Raster source(width, height, c.format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onLine =
                (c.scene == Scene::HorizontalLine && y == line) || (c.scene == Scene::VerticalLine && x == line);
            source.setPixelColor(x, y, onLine ? PaletteEntry{0, 0, 0} : c.background);
        }
    ReducedCopies copies;
    for (int level = 1; level <= 3; ++level) {
        // Level 1 of a 1-bit picture is drawn from the part on screen halved, the same way.
        const Raster halved = halvedKeepingDarkLines(source);
        const Raster& copy = level == 1 ? halved : copies.level(source, level);
        ASSERT_EQ(copy.height(), (height + (1 << level) - 1) >> level) << "level " << level;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x) {
                const PaletteEntry colour = copy.pixelColor(x, y);
                const bool onLine = (c.scene == Scene::HorizontalLine && y == line >> level) ||
                                    (c.scene == Scene::VerticalLine && x == line >> level);
                if (onLine) {
                    // At least 50% dark in every channel.
                    ASSERT_LE(std::max({colour.blue, colour.green, colour.red}), 127)
                        << "level " << level << " at " << x << "," << y;
                    continue;
                }
                ASSERT_NEAR(colour.blue, c.background.blue, 2) << "level " << level << " at " << x << "," << y;
                ASSERT_NEAR(colour.green, c.background.green, 2) << "level " << level << " at " << x << "," << y;
                ASSERT_NEAR(colour.red, c.background.red, 2) << "level " << level << " at " << x << "," << y;
            }
    }
}

constexpr PaletteEntry kWhite{255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    FormatsAndScenes, DarkLinesTest,
    ::testing::Values(LinesCase{"bilevel_horizontal_line", PixelFormat::Bits1, Scene::HorizontalLine, kWhite},
                      LinesCase{"bilevel_vertical_line", PixelFormat::Bits1, Scene::VerticalLine, kWhite},
                      LinesCase{"bilevel_flat_white", PixelFormat::Bits1, Scene::Flat, kWhite},
                      LinesCase{"bilevel_flat_black", PixelFormat::Bits1, Scene::Flat, PaletteEntry{0, 0, 0}},
                      LinesCase{"grey_horizontal_line", PixelFormat::Bits8, Scene::HorizontalLine, kWhite},
                      LinesCase{"grey_vertical_line", PixelFormat::Bits8, Scene::VerticalLine, kWhite},
                      LinesCase{"grey_flat_white", PixelFormat::Bits8, Scene::Flat, kWhite},
                      LinesCase{"grey_flat_128", PixelFormat::Bits8, Scene::Flat, PaletteEntry{128, 128, 128}},
                      LinesCase{"colour_horizontal_line", PixelFormat::Bits24, Scene::HorizontalLine, kWhite},
                      LinesCase{"colour_vertical_line", PixelFormat::Bits24, Scene::VerticalLine, kWhite},
                      LinesCase{"colour_flat_white", PixelFormat::Bits24, Scene::Flat, kWhite},
                      LinesCase{"colour_flat_grey_128", PixelFormat::Bits24, Scene::Flat, PaletteEntry{128, 128, 128}},
                      LinesCase{"colour_flat_colour", PixelFormat::Bits24, Scene::Flat, PaletteEntry{40, 170, 220}}),
    [](const auto& info) { return std::string(info.param.what); });

struct BilevelCase {
    const char* what;
    std::vector<PaletteEntry> palette;
    PixelFormat halvedFormat;
};

void PrintTo(const BilevelCase& c, std::ostream* out)
{
    *out << c.what;
}

class BilevelHalvingTest : public ::testing::TestWithParam<BilevelCase> {};

// Lines, dots and a checkered band, on a size whose rows end inside a byte and pair.
Raster bilevelScene(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool set =
                x % 13 == 5 || y % 11 == 3 || (x * 7 + y * 3) % 17 == 0 || (y > 60 && y < 80 && (x + y) % 2);
            raster.scanLine(y)[x / 8] |= static_cast<std::uint8_t>(set ? 0x80 >> (x % 8) : 0);
        }
    return raster;
}

TEST_P(BilevelHalvingTest, MatchesThePixelByPixelReference)
{
    const BilevelCase& c = GetParam();
    Raster source = bilevelScene(203, 157);
    source.setPalette(c.palette);
    const std::vector<Plane> planes = planesOf(source);

    const Raster halved = halvedKeepingDarkLines(source);
    EXPECT_EQ(halved.pixelFormat(), c.halvedFormat);
    EXPECT_EQ(firstDifference(halved, halvedPlanes(planes, 1)), "");
    // A part starting and ending inside bytes, as the drawing halves it at zooms with no copy.
    const Raster part = halvedPart(source, 13, 7, 61, 30);
    EXPECT_EQ(firstDifference(part, halvedPlanes(planes, 1), 13, 7), "");
    const Raster quartered = quarteredKeepingDarkLines(source);
    EXPECT_EQ(quartered.pixelFormat(), c.halvedFormat);
    EXPECT_EQ(firstDifference(quartered, halvedPlanes(planes, 2)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, BilevelHalvingTest,
    ::testing::Values(BilevelCase{"black_and_white", Raster::greyPalette(2), PixelFormat::Bits8},
                      BilevelCase{"white_on_dark_grey", {{230, 230, 230}, {20, 20, 20}}, PixelFormat::Bits8},
                      BilevelCase{"short_palette_reads_black", {{255, 255, 255}}, PixelFormat::Bits8},
                      BilevelCase{"two_colours", {{200, 40, 10}, {30, 220, 250}}, PixelFormat::Bits24}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HalvedKeepingDarkLines, OtherPaletteAndLowBitFormatsHalveTheirColours)
{
    struct Case {
        const char* what;
        PixelFormat format;
        std::vector<PaletteEntry> palette;
        PixelFormat halvedFormat;
    };
    for (const Case& c :
         {Case{"4 bits, greys", PixelFormat::Bits4, Raster::greyPalette(16), PixelFormat::Bits8},
          Case{"4 bits, colours", PixelFormat::Bits4, {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}}, PixelFormat::Bits24},
          Case{"8 bits, greys out of order",
               PixelFormat::Bits8,
               {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}},
               PixelFormat::Bits8},
          Case{"16 bits", PixelFormat::Bits16, {}, PixelFormat::Bits24}}) {
        Raster source(5, 3, c.format);
        source.setPalette(c.palette);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                source.setPixelColor(x, y, (x + y) % 3 ? PaletteEntry{255, 255, 255} : PaletteEntry{0, 0, 255});
        const Raster halved = halvedKeepingDarkLines(source);
        ASSERT_EQ(halved.pixelFormat(), c.halvedFormat) << c.what;
        EXPECT_EQ(firstDifference(halved, halvedPlanes(planesOf(source), 1)), "") << c.what;
    }
}

TEST(ReducedCopies, LevelsHalveUntilTheyWouldCostMoreThanAThird)
{
    const Raster source = patterned(640, 96, PixelFormat::Bits24);
    ReducedCopies copies;
    EXPECT_EQ(copies.levelsMade(), 0);
    const Raster& third = copies.level(source, 3);
    EXPECT_EQ(copies.levelsMade(), 3); // the levels before it came first
    EXPECT_EQ(third.width(), 80);
    EXPECT_EQ(third.height(), 12);
    // Level 3 is level 2 halved, not the source sampled.
    const Raster expected = halvedKeepingDarkLines(halvedKeepingDarkLines(halvedKeepingDarkLines(source)));
    for (int y = 0; y < expected.height(); ++y)
        ASSERT_EQ(std::memcmp(third.scanLine(y), expected.scanLine(y), 3 * 80), 0) << "row " << y;

    // 184320 bytes: levels of 46080, 11520, 2880, 720 and 180 bytes fit in a third (61440); the
    // sixth, 10 x 2 with rows padded to 32 bytes, would pass it, so a deeper level gives the fifth.
    const Raster& deepest = copies.level(source, 40);
    EXPECT_EQ(copies.levelsMade(), 5);
    EXPECT_EQ(deepest.width(), 20);
    EXPECT_EQ(deepest.height(), 3);
    EXPECT_LE(copies.byteSize(), source.byteSize() / 3);

    copies.clear();
    EXPECT_EQ(copies.levelsMade(), 0);
    EXPECT_EQ(copies.byteSize(), 0u);
}

TEST(ReducedCopies, ABilevelPicturesCopiesAreGreyFromAQuarterOnAndTakeNoMoreThanThePicture)
{
    // A strip of the proportions of a scanned log, with lines on it.
    Raster source = bilevelScene(1385, 20000);
    ASSERT_EQ(ReducedCopies::firstLevel(source), 2); // an 8-bit half would take twice the picture
    EXPECT_EQ(ReducedCopies::firstLevel(patterned(640, 96, PixelFormat::Bits24)), 1);

    ReducedCopies copies;
    // A skipped level asked for gives the first copy, a quarter of the size.
    const Raster& first = copies.level(source, 1);
    EXPECT_EQ(first.pixelFormat(), PixelFormat::Bits8);
    EXPECT_EQ(first.width(), 347);
    EXPECT_EQ(copies.levelsMade(), 2);

    copies.level(source, 40);
    EXPECT_GE(copies.levelsMade(), 12); // down to a few pixels
    EXPECT_LE(copies.byteSize(), source.byteSize());
    // The deeper copies stay grey and are the quarter halved.
    const Raster& third = copies.level(source, 3);
    EXPECT_EQ(third.pixelFormat(), PixelFormat::Bits8);
    const Raster expected = halvedKeepingDarkLines(quarteredKeepingDarkLines(source));
    ASSERT_EQ(third.width(), expected.width());
    for (int y = 0; y < expected.height(); ++y)
        ASSERT_EQ(std::memcmp(third.scanLine(y), expected.scanLine(y), static_cast<std::size_t>(expected.width())), 0)
            << "row " << y;
}

// Copies made a level at a time, as a worker makes them while the window draws from those made:
// the same pixels and levels as made at once, the deepest level known before any is made, and a
// level given up halfway when asked to stop.
TEST(ReducedCopies, MadeALevelAtATimeTheyAreTheSameAndStopWhenAsked)
{
    struct Case {
        int width, height;
        PixelFormat format;
    };
    for (const Case& c : {Case{37, 23, PixelFormat::Bits24}, Case{300, 1, PixelFormat::Bits8},
                          Case{64, 64, PixelFormat::Bits32}, Case{200, 120, PixelFormat::Bits1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Raster source = c.format == PixelFormat::Bits1 ? Raster(c.width, c.height, c.format)
                                                             : patterned(c.width, c.height, c.format);
        ReducedCopies atOnce;
        atOnce.level(source, 64);
        ReducedCopies stepwise;
        EXPECT_EQ(stepwise.madeLevel(64), nullptr);
        for (Raster next; !(next = stepwise.nextLevel(source, [] { return false; })).empty();)
            stepwise.add(source, std::move(next));
        ASSERT_EQ(stepwise.levelsMade(), atOnce.levelsMade());
        EXPECT_EQ(ReducedCopies::deepestLevel(source), atOnce.levelsMade());
        EXPECT_EQ(stepwise.byteSize(), atOnce.byteSize());
        for (int level = ReducedCopies::firstLevel(source); level <= atOnce.levelsMade(); ++level) {
            const Raster& expected = atOnce.level(source, level);
            const Raster* made = stepwise.madeLevel(level);
            ASSERT_NE(made, nullptr);
            ASSERT_EQ(made->byteSize(), expected.byteSize());
            EXPECT_EQ(std::memcmp(made->scanLine(0), expected.scanLine(0), expected.byteSize()), 0) << level;
        }
        // A level deeper than the budget allows gives the deepest made.
        EXPECT_EQ(stepwise.madeLevel(64), stepwise.madeLevel(stepwise.levelsMade()));
    }
    const Raster large = patterned(600, 2000, PixelFormat::Bits24);
    EXPECT_TRUE(ReducedCopies().nextLevel(large, [] { return true; }).empty());
}

} // namespace
} // namespace zorvik
