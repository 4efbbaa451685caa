// An image control drawing its rows stretched: each stretch at its own height, the mappings
// between the control and the picture following the stretches, at any zoom, until the picture
// changes.

#include "document/picture.h"
#include "widgets/image_control.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace zorvik {
namespace {

constexpr int kRows = 60;

// Grey rows, each a level of its own, so the row shown on a screen row can be read back.
Picture rowsOfTheirOwnGrey()
{
    Raster raster(4, kRows, PixelFormat::Bits8);
    for (int y = 0; y < kRows; ++y)
        std::fill_n(raster.scanLine(y), 4, static_cast<std::uint8_t>(y * 4));
    Picture picture;
    picture.assign(std::move(raster));
    return picture;
}

// The first 20 rows twice as high as at natural size, the other 40 half as high.
StretchedRows unevenStretches()
{
    return *StretchedRows::through({{0, 0}, {20, 40}, {kRows, 60}});
}

class StretchedDrawingTest : public ::testing::Test {
protected:
    StretchedDrawingTest()
    {
        image.setPicture(rowsOfTheirOwnGrey());
        image.setStretchedRows(unevenStretches());
    }
    int rowShownAt(const QImage& shown, int y) const { return qRed(shown.pixel(1, y)) / 4; }

    ImageControl image;
};

TEST_F(StretchedDrawingTest, EachScreenRowShowsThePictureRowItsStretchPutsThere)
{
    const StretchedRows stretches = unevenStretches();
    for (double zoom : {1.0, 2.0, 3.0}) {
        image.setZoom(zoom);
        const QImage shown = image.grab().toImage();
        ASSERT_EQ(shown.height(), static_cast<int>(std::ceil(60 * zoom))) << zoom;
        for (int y = 0; y < shown.height(); ++y) {
            // A screen row squeezing several picture rows shows one of them.
            const int first = static_cast<int>(std::floor(stretches.pictureY(y / zoom)));
            const int last = static_cast<int>(std::ceil(stretches.pictureY((y + 1) / zoom))) - 1;
            const int row = rowShownAt(shown, y);
            ASSERT_TRUE(row >= first && row <= last)
                << "zoom " << zoom << ", screen row " << y << " shows " << row << ", not " << first << "–" << last;
        }
    }
}

TEST_F(StretchedDrawingTest, PointsMapThroughTheStretchesBothWays)
{
    image.setZoom(2.0);
    EXPECT_DOUBLE_EQ(image.controlPointOf({1, 10}).y(), 40.0);  // 2 units a row, then the zoom
    EXPECT_DOUBLE_EQ(image.controlPointOf({1, 40}).y(), 100.0); // 20 rows down the second stretch
    for (double y : {0.0, 7.5, 39.9, 40.0, 80.25, 119.0})
        EXPECT_NEAR(image.controlPointOf(image.pictureAt({0, y})).y(), y, 1e-9) << y;
    EXPECT_EQ(image.picturePoint({0, 80}).y(), 20); // the second stretch: two rows a unit
    EXPECT_EQ(image.picturePoint({0, 81}).y(), 21);
    EXPECT_EQ(image.picturePoint({0, 79}).y(), 19);
}

TEST_F(StretchedDrawingTest, ZoomKeepsTheStretchesAndAChangedPictureDropsThem)
{
    image.setZoom(0.5);
    EXPECT_EQ(image.height(), 30);
    image.changePicture([](Picture&) {});
    EXPECT_FALSE(image.stretchedRows());
    EXPECT_EQ(image.height(), kRows / 2);
}

TEST(StretchedRows, RefusesKnotsThatDoNotGrowFromTheTop)
{
    EXPECT_FALSE(StretchedRows::through({{0, 0}}));
    EXPECT_FALSE(StretchedRows::through({{1, 0}, {5, 5}}));
    EXPECT_FALSE(StretchedRows::through({{0, 0}, {5, 5}, {5, 6}}));
    EXPECT_FALSE(StretchedRows::through({{0, 0}, {5, 5}, {6, 4}}));
    EXPECT_FALSE(StretchedRows::through({{0, 0}, {5, NAN}}));
    const StretchedRows beyond = *StretchedRows::through({{0, 0}, {10, 20}});
    EXPECT_DOUBLE_EQ(beyond.naturalY(15), 30); // the last stretch goes on
    EXPECT_DOUBLE_EQ(beyond.pictureY(-4), -2);
}

} // namespace
} // namespace zorvik
