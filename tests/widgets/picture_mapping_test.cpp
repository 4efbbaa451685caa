// The one mapping between a pane's picture and its panel: through the offset, the zoom, the
// screen's scale factor and the stretched rows, both ways, to the very numbers the image control
// draws by.

#include "widgets/image_control.h"
#include "widgets/picture_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace zorvik {
namespace {

// The first 10 rows drawn twice as high as at natural size, the next 30 half as high, and
// beyond them on at that scale.
StretchedRows unevenStretches()
{
    return *StretchedRows::through({{0, 0}, {10, 20}, {40, 35}});
}

struct MappingCase {
    const char* name;
    double zoom;
    double deviceRatio;
    QPoint offset;
    bool stretched;
    QPointF picturePoint;
    QPointF viewPoint;
};

std::ostream& operator<<(std::ostream& out, const MappingCase& c)
{
    return out << c.name;
}

const MappingCase kCases[] = {
    {"natural size at the corner", 1, 1, {0, 0}, false, {3, 4}, {3, 4}},
    {"natural size inside the bevel", 1, 1, {1, 1}, false, {3, 4}, {4, 5}},
    {"zoomed in, moved up and left", 2, 1, {-10, 5}, false, {3, 4}, {-4, 13}},
    {"zoomed out", 0.25, 1, {1, 1}, false, {8, 40}, {3, 11}},
    {"scaled screen: half as many units", 1, 2, {1, 1}, false, {8, 4}, {5, 3}},
    {"scaled screen, zoomed in", 3, 1.5, {-2, 0}, false, {1.5, 2}, {1, 4}},
    {"first stretch, twice as high", 1, 1, {1, 1}, true, {2, 5}, {3, 11}},
    {"second stretch, half as high, zoomed in", 2, 1, {1, 1}, true, {2, 30}, {5, 61}},
    {"where the stretches meet, zoomed out, far down", 0.5, 1, {0, -100}, true, {6, 10}, {3, -90}},
    {"beyond the last knot the last stretch goes on", 1, 1, {0, 0}, true, {0, 50}, {0, 40}},
    {"stretched on a scaled screen", 2, 2, {1, 1}, true, {4, 20}, {5, 26}},
    {"above the picture", 2, 1, {1, 1}, true, {0, -1}, {1, -3}},
};

class PictureMappingTest : public ::testing::TestWithParam<MappingCase> {
protected:
    static PictureMapping mappingOf(const MappingCase& c)
    {
        return PictureMapping(QRect(c.offset, QSize(10, 10)), c.zoom, c.deviceRatio,
                              c.stretched ? std::optional(unevenStretches()) : std::nullopt);
    }
};

TEST_P(PictureMappingTest, TurnsAPicturePointIntoAPointOfTheViewAndBack)
{
    const MappingCase& c = GetParam();
    const PictureMapping mapping = mappingOf(c);
    const QPointF shown = mapping.viewPointOf(c.picturePoint);
    EXPECT_NEAR(shown.x(), c.viewPoint.x(), 1e-9);
    EXPECT_NEAR(shown.y(), c.viewPoint.y(), 1e-9);
    const QPointF back = mapping.pictureAt(c.viewPoint);
    EXPECT_NEAR(back.x(), c.picturePoint.x(), 1e-9);
    EXPECT_NEAR(back.y(), c.picturePoint.y(), 1e-9);
    // Measured from the picture's corner, the offset drops out and nothing else changes.
    const QPointF fromCorner = mapping.cornerPointOf(c.picturePoint);
    EXPECT_NEAR(fromCorner.x(), c.viewPoint.x() - c.offset.x(), 1e-9);
    EXPECT_NEAR(fromCorner.y(), c.viewPoint.y() - c.offset.y(), 1e-9);
    const QPointF fromCornerBack = mapping.pictureAtCornerPoint(c.viewPoint - QPointF(c.offset));
    EXPECT_NEAR(fromCornerBack.y(), c.picturePoint.y(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureMappingTest, ::testing::ValuesIn(kCases));

// The control takes its scale factor from the screen, 1 offscreen: the cases on such a screen.
TEST(PictureMappingOfAControl, AgreesWithTheImageControlToTheLastBit)
{
    for (const MappingCase& c : kCases) {
        if (c.deviceRatio != 1)
            continue;
        SCOPED_TRACE(c.name);
        ImageControl image;
        image.setZoom(c.zoom);
        image.setStretchedRows(c.stretched ? std::optional(unevenStretches()) : std::nullopt);
        image.setOffset(c.offset);
        const PictureMapping mapping = PictureMapping::of(image);
        EXPECT_EQ(mapping.extent(), image.geometry());
        EXPECT_EQ(mapping.offset(), c.offset);
        // Bit for bit (QPointF's own comparison forgives a little): a tick placed by the one
        // lands on the pixel the other draws.
        const auto expectSame = [](QPointF mapped, QPointF drawn) {
            EXPECT_EQ(mapped.x(), drawn.x());
            EXPECT_EQ(mapped.y(), drawn.y());
        };
        expectSame(mapping.cornerPointOf(c.picturePoint), image.controlPointOf(c.picturePoint));
        const QPointF fromCorner = c.viewPoint - QPointF(c.offset);
        expectSame(mapping.pictureAtCornerPoint(fromCorner), image.pictureAt(fromCorner));
        EXPECT_EQ(mapping.picturePixelAt(c.viewPoint.toPoint()), image.picturePoint(c.viewPoint.toPoint() - c.offset));
    }
}

struct PixelCase {
    double zoom;
    QPoint viewPoint;
    QPoint pixel;
};

// The pixel under a point rounds down, also left of and above the picture, where it is a pixel
// outside it rather than the first one.
TEST(PictureMappingPixels, ThePixelUnderAPointRoundsDownOnBothSidesOfTheCorner)
{
    const PixelCase cases[] = {
        {2, {1, 1}, {0, 0}},    {2, {2, 2}, {0, 0}},   {2, {3, 4}, {1, 1}},   {2, {0, 0}, {-1, -1}},
        {2, {-2, 0}, {-2, -1}}, {0.5, {1, 1}, {0, 0}}, {0.5, {2, 3}, {2, 4}}, {0.5, {0, 0}, {-2, -2}},
    };
    for (const PixelCase& c : cases) {
        const PictureMapping mapping(QRect(1, 1, 20, 20), c.zoom, 1, std::nullopt);
        EXPECT_EQ(mapping.picturePixelAt(c.viewPoint), c.pixel)
            << "zoom " << c.zoom << " at " << c.viewPoint.x() << "," << c.viewPoint.y();
    }
}

} // namespace
} // namespace zorvik
