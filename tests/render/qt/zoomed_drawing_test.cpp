// An image control at a zoom: picture pixels drawn as sharp squares when zoomed in, as halved
// 2x2 blocks (from the reduced copies, or for a 1-bit picture at 1/2 from the part drawn) when
// zoomed out by halves, only the exposed part, and never from copies of a picture that has since
// changed. The copies of a large picture come from a worker: until they are there, the control
// draws at once from the picture itself.

#include "document/picture.h"
#include "render/reduced_copies.h"
#include "widgets/image_control.h"
#include "formats/jpeg/jpeg_picture.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdint>

namespace zorvik {
namespace {

// Pixel (x, y) with colours that differ between neighbours in every channel.
Raster patterned(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = raster.scanLine(y) + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(x * 40 + y * 3);
            pixel[1] = static_cast<std::uint8_t>(y * 50 + x);
            pixel[2] = static_cast<std::uint8_t>((x * y * 29) % 256);
        }
    return raster;
}

// A long strip of some hundred megabytes, made quickly: a byte pattern down every row.
Raster largeStrip(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < 3 * width; ++x)
            row[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
    }
    return raster;
}

QRgb rgbOf(const Raster& raster, int x, int y)
{
    const PaletteEntry colour = raster.pixelColor(x, y);
    return qRgb(colour.red, colour.green, colour.blue);
}

class ZoomedDrawingTest : public ::testing::Test {
protected:
    void show(Raster raster)
    {
        Picture picture;
        picture.assign(std::move(raster));
        image.setPicture(std::move(picture));
    }
    QImage drawn() { return image.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What is drawn once the worker has made the copies the zoom needs.
    QImage drawnWithItsCopies()
    {
        drawn();
        QElapsedTimer waited;
        waited.start();
        while (image.isMakingCopies() && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(image.isMakingCopies());
        return drawn();
    }
    void expectHalvedThrice(const QImage& shown, const Raster& raster)
    {
        const Raster expected = halvedKeepingDarkLines(halvedKeepingDarkLines(halvedKeepingDarkLines(raster)));
        ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), rgbOf(expected, x, y)) << x << "," << y;
            }
    }

    ImageControl image;
};

TEST_F(ZoomedDrawingTest, ZoomedInEveryPicturePixelIsASharpSquare)
{
    const Raster raster = patterned(5, 3);
    show(raster);
    for (int zoom : {2, 4, 7}) {
        image.setZoom(zoom);
        const QImage shown = drawn();
        ASSERT_EQ(shown.size(), QSize(5 * zoom, 3 * zoom));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), rgbOf(raster, x / zoom, y / zoom))
                    << "zoom " << zoom << " at " << x << "," << y;
            }
    }
}

TEST_F(ZoomedDrawingTest, ZoomedOutByHalvesShowsTheHalvedCopies)
{
    const Raster raster = patterned(16, 8);
    show(raster);
    EXPECT_EQ(image.reducedCopiesBytes(), 0u); // nothing made before it is needed
    Raster expected = raster;
    for (int level = 1; level <= 3; ++level) {
        expected = halvedKeepingDarkLines(expected);
        image.setZoom(1.0 / (1 << level));
        const QImage shown = drawn();
        ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height())) << "level " << level;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), rgbOf(expected, x, y)) << "level " << level << " at " << x << "," << y;
            }
    }
    EXPECT_GT(image.reducedCopiesBytes(), 0u);
}

TEST_F(ZoomedDrawingTest, ABilevelPictureAtAHalfIsHalvedWhereDrawnWithoutACopy)
{
    // Thin lines across and along a 1-bit strip.
    Raster raster(200, 120, PixelFormat::Bits1);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            raster.setPixelColor(x, y,
                                 x % 19 == 7 || y % 23 == 11 ? PaletteEntry{0, 0, 0} : PaletteEntry{255, 255, 255});
    show(raster);
    image.setZoom(0.5);
    QImage shown = drawn();
    // The level-1 copy would take twice the picture: none is made.
    EXPECT_EQ(image.reducedCopiesBytes(), 0u);
    Raster expected = halvedKeepingDarkLines(raster);
    ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_EQ(shown.pixel(x, y), rgbOf(expected, x, y)) << "1/2 at " << x << "," << y;
        }
    // An exposed part alone lands where it belongs.
    QImage canvas(shown.size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    image.render(&canvas, QPoint(13, 9), QRegion(13, 9, 41, 20));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool exposed = x >= 13 && x < 54 && y >= 9 && y < 29;
            ASSERT_EQ(canvas.pixel(x, y), exposed ? rgbOf(expected, x, y) : qRgb(255, 0, 255)) << x << "," << y;
        }

    image.setZoom(0.25);
    shown = drawn();
    EXPECT_GT(image.reducedCopiesBytes(), 0u);
    EXPECT_LE(image.reducedCopiesBytes(), raster.byteSize());
    expected = halvedKeepingDarkLines(expected);
    ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_EQ(shown.pixel(x, y), rgbOf(expected, x, y)) << "1/4 at " << x << "," << y;
        }
}

TEST_F(ZoomedDrawingTest, AChangedPictureIsNeverDrawnFromTheOldCopies)
{
    show(patterned(8, 8));
    image.setZoom(0.5);
    drawn();
    ASSERT_GT(image.reducedCopiesBytes(), 0u);

    image.changePicture([](Picture& picture) {
        Raster& raster = *picture.rasterToChange();
        for (int y = 0; y < 2; ++y)
            std::fill_n(raster.scanLine(y), 3 * 2, std::uint8_t{255});
    });
    EXPECT_EQ(image.reducedCopiesBytes(), 0u);
    const QImage shown = drawn();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(1, 0), rgbOf(halvedKeepingDarkLines(patterned(8, 8)), 1, 0));
}

TEST_F(ZoomedDrawingTest, AnExposedPartShowsItsOwnPicturePixelsAndNothingBeyond)
{
    const Raster raster = patterned(12, 12);
    show(raster);
    image.setZoom(3);
    QImage canvas(36, 36, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    // The region lands on the canvas where it lies in the control.
    image.render(&canvas, QPoint(6, 9), QRegion(6, 9, 9, 6));
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const bool exposed = x >= 6 && x < 15 && y >= 9 && y < 15;
            ASSERT_EQ(canvas.pixel(x, y), exposed ? rgbOf(raster, x / 3, y / 3) : qRgb(255, 0, 255)) << x << "," << y;
        }
}

TEST_F(ZoomedDrawingTest, APictureStillDecodingIsDrawnWithoutCopiesAndWhollyHalvedOnceDone)
{
    testing::TempDir directory;
    const std::string path =
        directory.write("strip.jpg", testing::encodeJpeg(1000, 6000, [](int x, int y) {
                            return testing::Rgb{static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y),
                                                static_cast<std::uint8_t>(x ^ y)};
                        }));
    Picture picture;
    picture.loadFromFile(path);
    image.setPicture(std::move(picture));
    image.setZoom(0.25);
    ASSERT_TRUE(image.isDecoding());
    drawn();
    // Copies of rows not decoded yet would stay wrong once the rest arrived.
    EXPECT_EQ(image.reducedCopiesBytes(), 0u);

    image.finishDecoding();
    const QImage shown = drawnWithItsCopies();
    EXPECT_GT(image.reducedCopiesBytes(), 0u);
    JpegImage decoded = *jpegImageOf(image.picture()); // a copy, with the raster the control decoded
    const Raster expected = halvedKeepingDarkLines(halvedKeepingDarkLines(decoded.bitmap()));
    ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_EQ(shown.pixel(x, y), rgbOf(expected, x, y)) << x << "," << y;
        }
}

TEST_F(ZoomedDrawingTest, ALargePictureIsDrawnAtOnceFromItselfWhileAWorkerMakesItsCopies)
{
    const Raster raster = largeStrip(3000, 20000);
    show(raster);
    image.setZoom(1.0 / 8);
    const QImage first = drawn();
    // The paint made no copy itself: halving the picture would have held the window for as long.
    EXPECT_LT(image.reducedCopiesBytes(), std::size_t{1500} * 10000 * 3); // less than the copy at 1/2
    ASSERT_TRUE(image.isMakingCopies());
    EXPECT_EQ(image.cursor().shape(), Qt::BusyCursor);
    // Meanwhile each screen pixel shows a pixel of the picture from its own 8 x 8 block.
    ASSERT_EQ(first.size(), QSize(375, 2500));
    for (const QPoint at : {QPoint(0, 0), QPoint(100, 7), QPoint(374, 1250), QPoint(211, 2499)}) {
        bool fromItsBlock = false;
        for (int y = 8 * at.y(); y < 8 * at.y() + 8; ++y)
            for (int x = 8 * at.x(); x < 8 * at.x() + 8; ++x)
                fromItsBlock = fromItsBlock || first.pixel(at) == rgbOf(raster, x, y);
        EXPECT_TRUE(fromItsBlock) << at.x() << "," << at.y();
    }

    expectHalvedThrice(drawnWithItsCopies(), raster);
    EXPECT_NE(image.cursor().shape(), Qt::BusyCursor);
}

TEST_F(ZoomedDrawingTest, APictureChangedWhileItsCopiesAreMadeIsDrawnFromCopiesOfTheChange)
{
    Raster raster = largeStrip(3000, 20000);
    show(raster);
    image.setZoom(1.0 / 8);
    drawn();
    ASSERT_TRUE(image.isMakingCopies());
    // The worker stops before the change, and the changed picture gets copies of its own.
    image.changePicture(
        [](Picture& picture) { std::fill_n(picture.rasterToChange()->scanLine(0), 3 * 8, std::uint8_t{0}); });
    std::fill_n(raster.scanLine(0), 3 * 8, std::uint8_t{0});
    expectHalvedThrice(drawnWithItsCopies(), raster);

    // A picture put in place of the one whose copies are being made.
    show(largeStrip(3000, 20000));
    drawn();
    ASSERT_TRUE(image.isMakingCopies());
    const Raster small = patterned(64, 64);
    show(small);
    EXPECT_FALSE(image.isMakingCopies());
    expectHalvedThrice(drawnWithItsCopies(), small);
}

} // namespace
} // namespace zorvik
