// Drawing a part of a raster: the image over the raster's rows must show the same colours as
// the raster, whatever its format and wherever the part starts.

#include "core/raster.h"
#include "widgets/application_title.h"
#include "render/qt/raster_view.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

// A raster of the format whose pixel (x, y) takes one of a few colours that every format holds.
Raster patterned(PixelFormat format, int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    const PaletteEntry colours[] = {{0, 0, 0}, {255, 255, 255}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.setPixelColor(x, y, colours[(x * 7 + y * 3) % 5 == 0 ? 1 : 0]);
    raster.setPixelFormat(format);
    return raster;
}

TEST(RasterViewTest, RegionShowsTheRastersColoursInEveryFormat)
{
    const PixelFormat formats[] = {PixelFormat::Bits1,  PixelFormat::Bits4,  PixelFormat::Bits8, PixelFormat::Bits15,
                                   PixelFormat::Bits16, PixelFormat::Bits24, PixelFormat::Bits32};
    // Parts that start inside a byte of a 1- or 4-bit row, reach the edge, or stick out of it.
    const QRect regions[] = {{0, 0, 37, 21}, {3, 2, 11, 7}, {9, 5, 40, 40}, {-4, -4, 10, 10}};
    for (PixelFormat format : formats) {
        const Raster raster = patterned(format, 37, 21);
        for (const QRect& region : regions) {
            SCOPED_TRACE(testing::Message()
                         << "format " << static_cast<int>(format) << ", region " << region.x() << "," << region.y());
            const QImage image = imageOfRegion(raster, region);
            const QRect shown = region.intersected(QRect(0, 0, 37, 21));
            ASSERT_EQ(image.size(), shown.size());
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const PaletteEntry expected = raster.pixelColor(shown.x() + x, shown.y() + y);
                    ASSERT_EQ(image.pixel(x, y), qRgb(expected.red, expected.green, expected.blue)) << x << "," << y;
                }
        }
    }
}

TEST(RasterViewTest, TwentyFourBitRegionSharesTheRastersMemory)
{
    Raster raster = patterned(PixelFormat::Bits24, 50, 40);
    const QImage image = imageOfRegion(raster, {10, 20, 5, 5});
    EXPECT_EQ(image.constBits(), raster.scanLine(20) + 3 * 10);
    EXPECT_TRUE(imageOfRegion(raster, {60, 0, 5, 5}).isNull());
}

TEST(ApplicationTitleTest, FileNameUpToTheFirstDotWithTheRestOfTheLettersLowered)
{
    EXPECT_EQ(applicationTitleFor("zorvik"), "zorvik");
    EXPECT_EQ(applicationTitleFor("ZORVIK.EXE"), "Zorvik");
    EXPECT_EQ(applicationTitleFor("Zor.Vik.bin"), "Zor");
    EXPECT_EQ(applicationTitleFor(".hidden"), "");
}

} // namespace
} // namespace zorvik
