/*
 * Checks the copying rotation, rotatedCopy, and the in-place one, rotateRaster, against letter
 * pictures, a landing formula and round trips. Angles count counter-clockwise. The two functions
 * answer unusual angles differently: for 45 degrees the copy raises a BitmapError while the
 * in-place turn returns false, and for 360 the copy succeeds while the in-place turn still returns
 * false. Both raise an error for a palette raster.
 */
#include "imaging/raster_turns.h"

#include "imaging/bitmap_error.h"
#include "tests/common/test_rasters.h"
#include "tests/common/case_names.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

using namespace testing; // the rasters of test_rasters.h

// Six different letters in a picture that is not square, so each of the four turns has its own
// result and swapped sides are noticed.
const Letters kSmall = {"abc", "def"};

struct TurnCase {
    const char* what;
    int angle;
    Letters expected;
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.what;
}

class SmallTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SmallTurnTest, RotatedCopyPlacesEveryPixel)
{
    const Raster source = rasterFromLetters(kSmall);
    const auto turned = rotatedCopy(GetParam().angle, source);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->pixelFormat(), PixelFormat::Bits24);
    EXPECT_EQ(lettersOf(*turned), GetParam().expected);
    EXPECT_EQ(lettersOf(source), kSmall) << "the source is left alone";
}

// Runs the same table as the copying test, so both functions are held to one set of expected
// pictures.
TEST_P(SmallTurnTest, RotateBitmapTurnsInPlace)
{
    Raster raster = rasterFromLetters(kSmall);
    EXPECT_TRUE(rotateRaster(GetParam().angle, &raster));
    EXPECT_EQ(lettersOf(raster), GetParam().expected);
}

// The quarter left shows the direction: the last column of abc over def, c and f, becomes the
// first row.
INSTANTIATE_TEST_SUITE_P(ThreeByTwo, SmallTurnTest,
                         ::testing::Values(TurnCase{"no turn", 0, {"abc", "def"}},
                                           TurnCase{"quarter left", 90, {"cf", "be", "ad"}},
                                           TurnCase{"half turn", 180, {"fed", "cba"}},
                                           TurnCase{"quarter right", 270, {"da", "eb", "fc"}}),
                         testing::NameByWhat());

// Where source pixel (x, y) of a W x H raster lands, quarter by quarter.
std::pair<int, int> landing(int quarter, int x, int y, int width, int height)
{
    // The width and height are those of the source. In a 3 x 2 picture, c at (2, 0) lands at (0,
    // 0) after one quarter, at (0, 1) after two and at (1, 2) after three.
    switch (quarter) {
        case 1:
            return {y, width - 1 - x};
        case 2:
            return {width - 1 - x, height - 1 - y};
        case 3:
            return {height - 1 - y, x};
        default:
            return {x, y};
    }
}

TEST(RotatedCopyTest, EveryPixelLandsWhereTheTableSaysAndPaddingIsNotWritten)
{
    // Sizes around and across the tile and block sizes of the fast paths, odd ones included; the
    // largest is past the size from which half turns are written past the caches.
    const std::pair<int, int> sizes[] = {{1, 1}, {67, 45}, {1, 70}, {70, 1}, {263, 258}, {3, 2}, {4, 5}, {1800, 1603}};
    for (const auto& [width, height] : sizes) {
        const Raster source = numberedRaster(width, height);
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height << " quarter " << quarter);
            const auto turned = rotatedCopy(quarter * 90, source);
            ASSERT_NE(turned, nullptr);
            // One or three quarters swap the sides, so 67 x 45 becomes 45 x 67. The size is
            // asserted before the pixels are compared because the landing positions hold only for
            // a result of that size.
            const bool sideways = quarter % 2 == 1;
            ASSERT_EQ(turned->width(), sideways ? height : width);
            ASSERT_EQ(turned->height(), sideways ? width : height);
            const auto where = [&](int x, int y) { return landing(quarter, x, y, width, height); };
            EXPECT_EQ(testing::misplacedPixels(source, *turned, where), 0);
            // The result is a raster of its own, not a copy of the numbered source, so its padding
            // is expected to be zero.
            EXPECT_TRUE(testing::paddingIs(*turned, 0));
        }
    }
}

TEST(RotateBitmapTest, RoundTripsGiveBackTheStartingPicture)
{
    // The one-pixel-wide sizes switch between a single row and a single column with each quarter
    // turn, which exercises both extremes of row length.
    for (const auto& [width, height] : {std::pair{67, 45}, std::pair{1, 77}, std::pair{77, 1}}) {
        const Raster original = numberedRaster(width, height);
        Raster raster = original;
        ASSERT_TRUE(rotateRaster(90, &raster));
        ASSERT_TRUE(rotateRaster(270, &raster));
        EXPECT_TRUE(samePixels(raster, original)) << "90 then 270, " << width << "x" << height;
        // The round trips run one after another on the same raster, so an error left by an earlier
        // one can also show in the later ones.
        for (int turn = 0; turn < 4; ++turn)
            ASSERT_TRUE(rotateRaster(90, &raster));
        EXPECT_TRUE(samePixels(raster, original)) << "four times 90, " << width << "x" << height;
        ASSERT_TRUE(rotateRaster(180, &raster));
        ASSERT_TRUE(rotateRaster(180, &raster));
        EXPECT_TRUE(samePixels(raster, original)) << "twice 180, " << width << "x" << height;
    }
}

struct AngleCase {
    int angle;
    // What rotatedCopy must do with the angle: return the picture unturned, return it turned by 90
    // degrees, return null, or throw.
    enum Outcome { Copy, Quarter, NoRaster, AngleError } copyOutcome;
    // What rotateRaster must return for the same angle; false also means that the picture stays as
    // it was.
    bool rotateBitmapResult;
};

void PrintTo(const AngleCase& c, std::ostream* out)
{
    *out << "angle " << c.angle;
}

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, RotatedCopyAndRotateBitmapAnswerTheAngle)
{
    const AngleCase& c = GetParam();
    const Raster source = rasterFromLetters(kSmall);
    switch (c.copyOutcome) {
        case AngleCase::AngleError:
            try {
                (void)rotatedCopy(c.angle, source);
                // Reached only when nothing was thrown; without it a missing error would pass
                // unnoticed.
                ADD_FAILURE() << "no error raised";
            } catch (const BitmapError& error) {
                EXPECT_EQ(error.message(), "Rotate90:  Angle not positive multiple of 90 degrees");
            }
            break;
        case AngleCase::NoRaster:
            EXPECT_EQ(rotatedCopy(c.angle, source), nullptr);
            break;
        case AngleCase::Copy:
        case AngleCase::Quarter: {
            const auto turned = rotatedCopy(c.angle, source);
            ASSERT_NE(turned, nullptr);
            const Letters expected = c.copyOutcome == AngleCase::Copy ? kSmall : Letters{"cf", "be", "ad"};
            EXPECT_EQ(lettersOf(*turned), expected);
            break;
        }
    }

    // The in-place turn must answer by its return value even for 45 degrees, since an exception
    // escaping here would fail the test.
    Raster raster = rasterFromLetters(kSmall);
    EXPECT_EQ(rotateRaster(c.angle, &raster), c.rotateBitmapResult);
    if (!c.rotateBitmapResult) {
        EXPECT_EQ(lettersOf(raster), kSmall) << "nothing changed";
    }
}

// The negative rows agree with division that truncates toward zero: -45 / 90 is 0 and -360 / 90 %
// 4 is 0, both a plain copy, while -450 / 90 % 4 is -1 and gives no raster. Positive angles
// between the quarters, 1 and 45, raise the error instead.
INSTANTIATE_TEST_SUITE_P(
    Angles, AngleTest,
    ::testing::Values(AngleCase{0, AngleCase::Copy, true}, AngleCase{45, AngleCase::AngleError, false},
                      AngleCase{1, AngleCase::AngleError, false}, AngleCase{360, AngleCase::Copy, false},
                      AngleCase{720, AngleCase::Copy, false}, AngleCase{450, AngleCase::Quarter, false},
                      AngleCase{-45, AngleCase::Copy, false}, AngleCase{-1, AngleCase::Copy, false},
                      AngleCase{-90, AngleCase::NoRaster, false}, AngleCase{-180, AngleCase::NoRaster, false},
                      AngleCase{-270, AngleCase::NoRaster, false}, AngleCase{-360, AngleCase::Copy, false},
                      AngleCase{-450, AngleCase::NoRaster, false}),
    [](const ::testing::TestParamInfo<AngleCase>& info) {
        // Test names may not contain a minus sign, so it is spelled out: -90 becomes
        // angle_minus_90.
        return (info.param.angle < 0 ? "angle_minus_" : "angle_") + std::to_string(std::abs(info.param.angle));
    });

TEST(RotateBitmapTest, NoRasterGivesFalse)
{
    EXPECT_FALSE(rotateRaster(90, nullptr));
}

TEST(RotateBitmapTest, OnlyTwentyFourBitRastersTurnAndOthersStayUnchanged)
{
    Raster palette(3, 2, PixelFormat::Bits8);
    palette.setPalette({{0, 0, 0}, {10, 20, 30}, {40, 50, 60}});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            palette.scanLine(y)[x] = static_cast<std::uint8_t>((x + y) % 3);
    const Raster before = palette;

    // Angle 0 would need no pixel moved, yet the format error is expected for it too.
    for (int angle : {90, 0}) {
        try {
            rotateRaster(angle, &palette);
            ADD_FAILURE() << "no error raised for angle " << angle;
        } catch (const BitmapError& error) {
            EXPECT_EQ(error.message(), "Can Rotate90 only 24-bit bitmap");
        }
        EXPECT_EQ(palette.pixelFormat(), PixelFormat::Bits8);
        EXPECT_TRUE(samePixels(palette, before));
    }
    // The format is tested before the angle.
    EXPECT_THROW((void)rotatedCopy(45, palette), BitmapError);
    // The message tells which check came first, because 45 degrees on a 24-bit raster raises the
    // same exception type with the angle text.
    try {
        (void)rotatedCopy(45, palette);
    } catch (const BitmapError& error) {
        EXPECT_EQ(error.message(), "Can Rotate90 only 24-bit bitmap");
    }
}

// An empty source still gives a raster, 0 x 5 becoming 5 x 0; null is kept for refused angles.
TEST(RotatedCopyTest, RasterWithoutPixelsTurnsToItsSwappedSize)
{
    const Raster tall(0, 5, PixelFormat::Bits24);
    const auto turned = rotatedCopy(90, tall);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->width(), 5);
    EXPECT_EQ(turned->height(), 0);
}

} // namespace
} // namespace zorvik
