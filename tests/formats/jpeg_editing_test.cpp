/*
 * Checks turning, mirroring and bitmap conversion of a loaded JPEG against the same operations
 * done directly on its decoded raster. Each case encodes a small gradient in memory, loads it,
 * takes what it needs from the picture before the edit, and then compares pixels, sizes and the
 * modified flag. Refused edits are held to a stricter rule: the flag must stay clear and the
 * stored bytes must equal those loaded.
 */
#include "formats/jpeg/jpeg_editing.h"

#include "imaging/bitmap_error.h"
#include "imaging/raster_mirroring.h"
#include "imaging/raster_turns.h"
#include "tests/common/test_rasters.h"
#include "tests/common/case_names.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

using testing::samePixels;

// Odd sizes so that the turned picture's rows differ in padding from the source's.
constexpr int kWidth = 37;
constexpr int kHeight = 21;

// A smooth gradient, three components or (greyscale) one, at quality 95.
JpegImage loadedJpeg(bool greyscale)
{
    const auto colourAt = [greyscale](int x, int y) {
        const auto component = [=](int c) {
            // The sum wraps at 256: in the last column and row, component 2 is 248 + 92 + 120 =
            // 460, stored as 204.
            return static_cast<std::uint8_t>((x * 255 / kWidth + y * 97 / kHeight + c * 60) % 256);
        };
        return greyscale ? testing::Rgb{0, component(0), 0} : testing::Rgb{component(0), component(1), component(2)};
    };
    JpegImage picture;
    picture.loadFromMemory(
        testing::encodeJpeg(kWidth, kHeight, colourAt,
                            {.kind = greyscale ? testing::JpegKind::Grey : testing::JpegKind::Colour, .quality = 95}));
    return picture;
}

// Returns a copy, so bytes taken before an edit can still be compared after it.
std::vector<std::uint8_t> bytesOf(const JpegImage& picture)
{
    return {picture.data().begin(), picture.data().end()};
}

// Both halves are needed: the flag alone would miss bytes replaced silently, and the bytes alone
// would miss a picture wrongly marked for re-encoding.
bool isUnchanged(const JpegImage& picture, const std::vector<std::uint8_t>& loadedBytes)
{
    return !picture.modified() && bytesOf(picture) == loadedBytes;
}

TEST(JpegToBitmapTest, DecodesColourToTwentyFourAndGreyToEightBits)
{
    for (bool greyscale : {false, true}) {
        JpegImage picture = loadedJpeg(greyscale);
        const auto raster = decodeJpegToRaster(&picture);
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->pixelFormat(), greyscale ? PixelFormat::Bits8 : PixelFormat::Bits24);
        EXPECT_TRUE(samePixels(*raster, picture.bitmap()));
    }
    EXPECT_EQ(decodeJpegToRaster(nullptr), nullptr);
}

// `turns` is both the expected return value and the choice between comparing with a turned raster
// and requiring an untouched picture.
struct JpegAngleCase {
    const char* what;
    int angle;
    bool turns;
};

void PrintTo(const JpegAngleCase& c, std::ostream* out)
{
    *out << c.what;
}

class RotateJpegImageTest : public ::testing::TestWithParam<JpegAngleCase> {};

TEST_P(RotateJpegImageTest, TurnsOnlyByTheFourAngles)
{
    JpegImage picture = loadedJpeg(false);
    const std::vector<std::uint8_t> loadedBytes = bytesOf(picture);
    // Held by value, because after the turn bitmap() gives the turned pixels and the reference
    // must start from the unturned ones.
    const Raster decoded = picture.bitmap();

    EXPECT_EQ(rotateJpegImage(GetParam().angle, &picture), GetParam().turns);

    if (GetParam().turns) {
        const auto expected = rotatedCopy(GetParam().angle, decoded);
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(samePixels(picture.bitmap(), *expected));
        EXPECT_EQ(picture.width(), expected->width());
        EXPECT_EQ(picture.height(), expected->height());
        EXPECT_TRUE(picture.modified()) << "even angle 0 makes the picture re-encode on save";
    } else {
        EXPECT_TRUE(isUnchanged(picture, loadedBytes));
    }
}

// 360, 450 and -90 amount to accepted turns but are still refused: angles are matched exactly, not
// reduced to the range 0 to 270.
INSTANTIATE_TEST_SUITE_P(Angles, RotateJpegImageTest,
                         ::testing::Values(JpegAngleCase{"0 turns", 0, true}, JpegAngleCase{"90 turns", 90, true},
                                           JpegAngleCase{"180 turns", 180, true}, JpegAngleCase{"270 turns", 270, true},
                                           JpegAngleCase{"45 refused", 45, false},
                                           JpegAngleCase{"360 refused", 360, false},
                                           JpegAngleCase{"450 refused", 450, false},
                                           JpegAngleCase{"minus 45 refused", -45, false},
                                           JpegAngleCase{"minus 90 refused", -90, false}),
                         testing::NameByWhat());

TEST(RotateJpegImageTest, GreyscalePictureRaisesAndStaysAsItWas)
{
    JpegImage picture = loadedJpeg(true);
    const std::vector<std::uint8_t> loadedBytes = bytesOf(picture);
    try {
        rotateJpegImage(90, &picture);
        // Does not end the test, so the checks after the catch run even when nothing was thrown.
        ADD_FAILURE() << "no error raised";
    } catch (const BitmapError& error) {
        EXPECT_EQ(error.message(), "Can Rotate90 only 24-bit bitmap");
    }
    EXPECT_TRUE(isUnchanged(picture, loadedBytes));
    EXPECT_EQ(picture.bitmap().pixelFormat(), PixelFormat::Bits8);
}

TEST(RotateJpegImageTest, NoPictureGivesFalse)
{
    EXPECT_FALSE(rotateJpegImage(90, nullptr));
    EXPECT_FALSE(mirrorJpegImage(nullptr, true));
}

TEST(MirrorJpegImageTest, ColourAndGreyscalePicturesAreMirroredToTwentyFourBits)
{
    for (bool greyscale : {false, true}) {
        for (bool horizontal : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << (greyscale ? "grey " : "colour ") << (horizontal ? "horizontal" : "vertical"));
            JpegImage picture = loadedJpeg(greyscale);
            Raster expected = picture.bitmap();
            // Converted before mirroring because the result is 24-bit even for a grey source; an
            // 8-bit reference would differ in format although it showed the same picture.
            expected.setPixelFormat(PixelFormat::Bits24);
            ASSERT_TRUE(mirrorRaster(&expected, horizontal));

            EXPECT_TRUE(mirrorJpegImage(&picture, horizontal));

            EXPECT_TRUE(picture.modified());
            EXPECT_EQ(picture.bitmap().pixelFormat(), PixelFormat::Bits24);
            EXPECT_TRUE(samePixels(picture.bitmap(), expected));
        }
    }
}

} // namespace
} // namespace zorvik
