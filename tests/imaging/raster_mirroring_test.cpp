/*
 * Checks mirrorRaster in two ways: small letter pictures are compared with results written out by
 * hand, and larger numbered rasters have each pixel looked up at its opposite place. A true flag
 * swaps columns within each row, a false one swaps whole rows. The remaining tests fix the edges
 * of the contract: a palette raster comes back as 24 bits, a raster without pixels succeeds with
 * its size kept, and a null pointer gives false.
 */
#include "imaging/raster_mirroring.h"

#include "tests/common/test_rasters.h"
#include "tests/common/case_names.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

using namespace testing; // the rasters of test_rasters.h

struct MirrorCase {
    const char* what;
    Letters picture;
    bool horizontal;
    Letters expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const MirrorCase& c, std::ostream* out)
{
    *out << c.what;
}

class SmallMirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(SmallMirrorTest, MirrorsAlongTheChosenAxis)
{
    Raster raster = rasterFromLetters(GetParam().picture);
    EXPECT_TRUE(mirrorRaster(&raster, GetParam().horizontal));
    EXPECT_EQ(lettersOf(raster), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Letters, SmallMirrorTest,
                         ::testing::Values(MirrorCase{"3x2 left to right", {"abc", "def"}, true, {"cba", "fed"}},
                                           MirrorCase{"3x2 top to bottom", {"abc", "def"}, false, {"def", "abc"}},
                                           MirrorCase{"5x1 left to right", {"abcde"}, true, {"edcba"}},
                                           MirrorCase{
                                               "2x3 top to bottom", {"ab", "cd", "ef"}, false, {"ef", "cd", "ab"}},
                                           MirrorCase{"one pixel left to right", {"a"}, true, {"a"}},
                                           MirrorCase{"one pixel top to bottom", {"a"}, false, {"a"}}),
                         testing::NameByWhat());

TEST(MirrorBitmapTest, EveryPixelLandsOppositeAndPaddingIsNotWritten)
{
    // Widths across the chunk size of the fast row reversal, with and without a middle pixel.
    const std::pair<int, int> sizes[] = {{67, 45}, {1, 30}, {30, 1}, {512, 3}, {513, 2}, {1101, 3}, {1100, 4}};
    for (const auto& [width, height] : sizes) {
        const Raster original = numberedRaster(width, height);
        for (bool horizontal : {true, false}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height << (horizontal ? " horizontal" : " vertical"));
            // Each axis starts from a new copy, so a failure in the horizontal pass cannot spill
            // into the vertical one.
            Raster mirrored = original;
            ASSERT_TRUE(mirrorRaster(&mirrored, horizontal));
            // In a width of 67, x 0 goes to 66 and the middle column 33 stays where it is. The
            // mapping is its own inverse, so it reads the same from source to result and back.
            const auto opposite = [&](int x, int y) {
                return horizontal ? std::pair{width - 1 - x, y} : std::pair{x, height - 1 - y};
            };
            EXPECT_EQ(testing::misplacedPixels(original, mirrored, opposite), 0);
            // The padding came along with the copied raster, so a reversal that writes past the 3
            // * width pixel bytes of a row would show up here.
            EXPECT_TRUE(testing::paddingIs(mirrored, 0xEE));
            ASSERT_TRUE(mirrorRaster(&mirrored, horizontal));
            EXPECT_TRUE(samePixels(mirrored, original)) << "mirroring twice gives the picture back";
        }
    }
}

TEST(MirrorBitmapTest, PaletteRasterIsConvertedToTwentyFourBitsAndMirrored)
{
    const std::vector<PaletteEntry> colours = {{1, 2, 3}, {40, 50, 60}, {200, 100, 0}};
    for (bool horizontal : {true, false}) {
        Raster raster(3, 2, PixelFormat::Bits8);
        raster.setPalette(colours);
        // Indexed by row, then column. Neither row reads the same backwards and the two rows
        // differ, so a skipped mirroring shows on both axes.
        const int index[2][3] = {{0, 1, 2}, {2, 2, 1}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                raster.scanLine(y)[x] = static_cast<std::uint8_t>(index[y][x]);

        EXPECT_TRUE(mirrorRaster(&raster, horizontal));
        EXPECT_EQ(raster.pixelFormat(), PixelFormat::Bits24);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Looks back from the result to the source: mirrored horizontally, pixel (0, 0)
                // must have the colour of index[0][2], which is entry 2.
                const int sx = horizontal ? 2 - x : x;
                const int sy = horizontal ? y : 1 - y;
                EXPECT_EQ(raster.pixelColor(x, y), colours[static_cast<std::size_t>(index[sy][sx])])
                    << "pixel " << x << "," << y;
            }
    }
}

TEST(MirrorBitmapTest, RasterWithoutPixelsIsLeftAloneAndNoRasterIsFalse)
{
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 4}, std::pair{4, 0}}) {
        Raster raster(width, height, PixelFormat::Bits24);
        EXPECT_TRUE(mirrorRaster(&raster, true));
        EXPECT_TRUE(mirrorRaster(&raster, false));
        EXPECT_EQ(raster.width(), width);
        EXPECT_EQ(raster.height(), height);
    }
    EXPECT_FALSE(mirrorRaster(nullptr, true));
    EXPECT_FALSE(mirrorRaster(nullptr, false));
}

} // namespace
} // namespace zorvik
