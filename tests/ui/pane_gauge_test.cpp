// Each pane's gauge: along the pane's long edge, its thumb the part of the picture in view, and a
// press on it bringing that part into view (with Ctrl, the marked panes along).

#include "platform/widgets/pane_gauge.h"
#include "tests/ui/navigation_fixture.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

class PaneGaugeTest : public testing::NavigationFormTest {
protected:
    PaneGauge* gauge(int pane) { return form.pane(pane).gauge(); }
};

TEST_F(PaneGaugeTest, LiesAlongTheLongEdgeAndShowsThePartInView)
{
    // Stacked: along the bottom, inside the bevel, over the picture; the view keeps its size.
    // The bar measures the strip's length: its left end is the strip's top.
    EXPECT_EQ(gauge(1)->axis(), Qt::Horizontal);
    EXPECT_EQ(gauge(1)->measuredAxis(), Qt::Vertical);
    EXPECT_EQ(gauge(1)->geometry(), QRect(1, 164 - 1 - PaneGauge::kThickness, 754, PaneGauge::kThickness));
    EXPECT_EQ(form.pane(1).visibleLength(Qt::Horizontal), 754);
    EXPECT_EQ(gauge(1)->thumb(), QRect(0, 0, 754 * 162 / 3000, PaneGauge::kThickness));
    EXPECT_TRUE(gauge(1)->isVisible());
    press(Qt::Key_PageDown, testing::kCodePageDown);
    EXPECT_EQ(gauge(1)->thumb(), QRect(754 * 146 / 3000, 0, 754 * (146 + 162) / 3000 - 754 * 146 / 3000,
                                       PaneGauge::kThickness));
    // A picture wider than tall is measured across.
    form.pane(1).changePicture([](Picture& picture) { picture.assign(testing::testRaster(3000, 100)); });
    EXPECT_EQ(gauge(1)->measuredAxis(), Qt::Horizontal);
    EXPECT_EQ(gauge(1)->thumb().width(), 754 * 754 / 3000);

    // Side by side: along the right edge, for the rows.
    form.run(ZORVIK_WINDOW_COMMAND(N88Click));
    const QSize panel = form.pane(2).panel()->size();
    const int length = panel.height() - 2;
    EXPECT_EQ(gauge(2)->axis(), Qt::Vertical);
    EXPECT_EQ(gauge(2)->geometry(), QRect(panel.width() - 1 - PaneGauge::kThickness, 1, PaneGauge::kThickness, length));
    EXPECT_EQ(gauge(2)->thumb(), QRect(0, 0, PaneGauge::kThickness, length * length / 3000));

    // At the end of the strip the thumb reaches the gauge's end.
    pointerEnters(2);
    press(Qt::Key_End, testing::kCodeEnd);
    EXPECT_EQ(gauge(2)->thumb().bottom(), length - 1);

    // An empty pane has no gauge.
    form.run({ZORVIK_PANE_COMMAND(closeFile), 3});
    EXPECT_FALSE(gauge(3)->isVisible());
}

TEST_F(PaneGaugeTest, PressBringsThatPartIntoViewAndCtrlTakesTheMarkedPanes)
{
    form.run(ZORVIK_WINDOW_COMMAND(N88Click));
    const int view = form.pane(1).visibleLength(Qt::Vertical);
    setSyncFlags({true, true, false});

    // The middle of the gauge centres the middle of the strip.
    ASSERT_EQ(gauge(1)->measuredAxis(), Qt::Vertical);
    click(gauge(1), {2, view / 2});
    const int middle = 1 + view / 2 - (view / 2) * 3000 / view;
    EXPECT_EQ(offset(1), QPoint(1, middle));
    EXPECT_EQ(offset(2), QPoint(1, 1));

    // With Ctrl the marked panes move by the same amount; pane 3's mark is cleared.
    click(gauge(1), {2, 0}, Qt::ControlModifier);
    EXPECT_EQ(offset(1), QPoint(1, 1));
    EXPECT_EQ(offset(2), QPoint(1, 1));  // already at its start: no further out
    EXPECT_EQ(offset(3), QPoint(1, 1));
    click(gauge(1), {2, view - 1}, Qt::ControlModifier);
    EXPECT_EQ(offset(1), QPoint(1, 1 + view - 3000));
    EXPECT_EQ(offset(2), QPoint(1, 1 + view - 3000));
    EXPECT_EQ(offset(3), QPoint(1, 1));
}

TEST_F(PaneGaugeTest, InStackedPanesTheBarAlongTheBottomMovesTheStripUpAndDown)
{
    const int length = gauge(2)->width();
    click(gauge(2), {length - 1, 2});
    EXPECT_EQ(offset(2), QPoint(1, 1 + 164 - 3000));
    click(gauge(2), {length / 4, 2});
    EXPECT_EQ(offset(2), QPoint(1, 1 + 164 / 2 - (length / 4) * 3000 / length));
}

} // namespace
} // namespace zorvik
