// Each pane's gauge: along the pane's long edge, its thumb the part of the picture in view, and a
// press on it bringing that part into view (with Ctrl, the marked panes along); shown while the
// picture moves or the pointer is near, faded out at rest so that it covers nothing.

#include "widgets/bevel_panel.h"
#include "widgets/pane_gauge.h"
#include "tests/ui/navigation_fixture.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace zorvik {
namespace {

using namespace std::chrono_literals;

class PaneGaugeTest : public testing::NavigationFormTest {
protected:
    PaneGauge* gauge(int pane) { return form.pane(pane).gauge(); }

    // Lets the window run until the gauge has faded out; the limit only guards against a hang.
    bool waitUntilFaded(int pane)
    {
        QDeadlineTimer deadline(30000);
        while (gauge(pane)->opacity() > 0 && !deadline.hasExpired())
            letTheWindowRun();
        return gauge(pane)->opacity() == 0;
    }
    // Lets the window run until a timer of `interval` fires, and with it every timer started
    // before it with a shorter interval.
    static void runTimersUpTo(std::chrono::milliseconds interval)
    {
        bool fired = false;
        QTimer::singleShot(interval, [&fired] { fired = true; });
        while (!fired)
            letTheWindowRun();
    }

    // The pixels shown inside the pane's bevel, against the test strip's own where it lies.
    void expectEveryShownPixelIsThePictures(int pane)
    {
        BevelPanel* panel = form.pane(pane).panel();
        const QImage shown = panel->grab().toImage();
        const QRect inside = panel->rect().marginsRemoved(QMargins() + panel->contentMargin());
        int wrong = 0;
        QPoint firstWrong;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QPoint at = QPoint(x, y) - offset(pane);
                if (at.x() < 0 || at.y() < 0 || at.x() >= kStripWidth || at.y() >= kStripHeight)
                    continue;
                if (shown.pixel(x, y) != qRgb(7, at.y() & 255, at.x() & 255) && !wrong++)
                    firstWrong = {x, y};
            }
        EXPECT_EQ(wrong, 0) << "first at " << firstWrong.x() << ", " << firstWrong.y();
    }
};

TEST_F(PaneGaugeTest, AtRestAfterEndTheLastRowsAndColumnsLieUncovered)
{
    gauge(1)->setTimings(1ms, 0ms);
    for (const bool sideBySide : {false, true}) {
        SCOPED_TRACE(sideBySide ? "side by side" : "stacked");
        if (sideBySide)
            form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
        press(Qt::Key_End, testing::kCodeEnd);
        EXPECT_EQ(gauge(1)->opacity(), 1.0); // shown while the strip moves
        ASSERT_TRUE(waitUntilFaded(1));
        const BevelPanel* panel = form.pane(1).panel();
        EXPECT_EQ(offset(1).y() + kStripHeight, panel->height() - panel->contentMargin());
        expectEveryShownPixelIsThePictures(1);
    }
}

TEST_F(PaneGaugeTest, ShowsWhileThePictureMovesOrThePointerIsNearAndFadesOnceBothStop)
{
    gauge(1)->setTimings(1ms, 0ms);
    ASSERT_TRUE(waitUntilFaded(1));
    QWidget* image = form.pane(1).image();
    const QRect bar = gauge(1)->geometry();
    auto pointerAt = [&](int aboveTheBar) {
        hover(image, image->mapFrom(form.pane(1).panel(), QPoint(bar.center().x(), bar.top() - aboveTheBar)));
    };

    // The pointer coming near brings it back, over the picture, and it stays while the pointer
    // is there: the pointer may be on its way to press it.
    pointerAt(PaneGauge::kReach / 2);
    EXPECT_EQ(gauge(1)->opacity(), 1.0);
    runTimersUpTo(50ms);
    EXPECT_EQ(gauge(1)->opacity(), 1.0);
    pointerAt(PaneGauge::kReach * 3);
    EXPECT_TRUE(waitUntilFaded(1));

    // Any move of the picture shows it, and so does the pointer over the bar itself; leaving
    // the pane lets it fade.
    wheelOverPicture(1, {0, -120});
    EXPECT_EQ(gauge(1)->opacity(), 1.0);
    EXPECT_TRUE(waitUntilFaded(1));
    hover(gauge(1), {bar.width() / 2, 2});
    EXPECT_EQ(gauge(1)->opacity(), 1.0);
    pointerLeaves(1);
    EXPECT_TRUE(waitUntilFaded(1));
}

TEST_F(PaneGaugeTest, LiesAlongTheLongEdgeAndShowsThePartInView)
{
    // Stacked: along the bottom, inside the bevel, over the picture; the view keeps its size.
    // The bar measures the strip's length: its left end is the strip's top.
    EXPECT_EQ(gauge(1)->axis(), Qt::Horizontal);
    EXPECT_EQ(gauge(1)->measuredAxis(), Qt::Vertical);
    EXPECT_EQ(gauge(1)->geometry(), QRect(1, 164 - 1 - PaneGauge::kThickness, 754, PaneGauge::kThickness));
    EXPECT_EQ(form.pane(1).scroll().visibleLength(Qt::Horizontal), 754);
    EXPECT_EQ(gauge(1)->thumb(), QRect(0, 0, 754 * 162 / 3000, PaneGauge::kThickness));
    EXPECT_TRUE(gauge(1)->isVisible());
    press(Qt::Key_PageDown, testing::kCodePageDown);
    EXPECT_EQ(gauge(1)->thumb(),
              QRect(754 * 146 / 3000, 0, 754 * (146 + 162) / 3000 - 754 * 146 / 3000, PaneGauge::kThickness));
    // A picture wider than tall is measured across.
    form.pane(1).changePicture([](Picture& picture) { picture.assign(testing::testRaster(3000, 100)); });
    EXPECT_EQ(gauge(1)->measuredAxis(), Qt::Horizontal);
    EXPECT_EQ(gauge(1)->thumb().width(), 754 * 754 / 3000);

    // Side by side: along the right edge, for the rows.
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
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
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
    const int view = form.pane(1).scroll().visibleLength(Qt::Vertical);
    setFollowMarks({true, true, false});

    // The middle of the gauge centres the middle of the strip.
    ASSERT_EQ(gauge(1)->measuredAxis(), Qt::Vertical);
    click(gauge(1), {2, view / 2});
    const int middle = 1 + view / 2 - (view / 2) * 3000 / view;
    EXPECT_EQ(offset(1), QPoint(1, middle));
    EXPECT_EQ(offset(2), QPoint(1, 1));

    // With Ctrl the marked panes move by the same amount; pane 3's mark is cleared.
    click(gauge(1), {2, 0}, Qt::ControlModifier);
    EXPECT_EQ(offset(1), QPoint(1, 1));
    EXPECT_EQ(offset(2), QPoint(1, 1)); // already at its start: no further out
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
