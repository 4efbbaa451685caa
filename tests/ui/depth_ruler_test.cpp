// The depth ruler through the real main window: on a pane whose picture has a depth scale and on
// no other, in a margin of its own beside the picture's view so that it covers no pixel of the
// picture, labelled 40 to 120 pixels apart at any zoom, and switched on and off for all panes by
// "Глубины на полях", which leaves a pane without a scale exactly as it was.

#include "widgets/pane_stack.h"
#include "tests/common/case_names.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/main_window/depth_commands.h"
#include "ui/main_window/depth_ruler.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>

namespace zorvik {
namespace {

class DepthRulerTest : public testing::NavigationFormTest {
protected:
    DepthRuler& ruler(int pane) { return form.depthRuler(pane); }
    ImageControl& image(int pane) { return *form.pane(pane).image(); }
    // The part of the pane's panel where its picture shows.
    QRect view(int pane) { return form.pane(pane).view(); }

    // What the depth commands do (without their questions): the scale, then a repaint of the
    // picture.
    void giveScale(int pane, double depthOfRowZero, double rowsPerMetre)
    {
        Pane& shown = form.pane(pane);
        shown.depth().setScale(DepthScale::fromRowsPerMetre(0, depthOfRowZero, rowsPerMetre), shown.fileName(),
                               kStripHeight);
        shown.image()->update();
        settle();
    }
    void takeScale(int pane)
    {
        Pane& shown = form.pane(pane);
        shown.depth().setScale(std::nullopt, shown.fileName(), kStripHeight);
        shown.image()->update();
        settle();
    }
    // Paints, and what follows a paint.
    static void settle()
    {
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
    }
    void toggleRulers()
    {
        form.findChild<QAction*>(QStringLiteral("DepthRulers"))->trigger();
        settle();
    }
    // The picture's part in the view, as the picture draws it (the pane's gauge, which fades in
    // and out with time, lies beside it).
    QImage shownPicture(int pane)
    {
        return image(pane).grab(view(pane).translated(-image(pane).pos()) & image(pane).rect()).toImage();
    }
};

TEST_F(DepthRulerTest, StandsOnThePaneWithAScaleAndComesAndGoesWithIt)
{
    // "Глубина строки в середине…": its depth, then the rows per metre.
    prompts.textAnswers = {QString("1215"), QString("100")};
    runPaneCommand("Глубина строки в середине…", 2);
    settle();
    ASSERT_TRUE(form.pane(2).depth().scale());
    EXPECT_FALSE(ruler(1).isVisible());
    ASSERT_TRUE(ruler(2).isVisible());
    EXPECT_FALSE(ruler(3).isVisible());
    EXPECT_TRUE(ruler(1).ticksInView().empty());
    EXPECT_FALSE(ruler(2).ticksInView().empty());

    // In the panel, inside its bevel at the left, the picture's view starting right of it.
    const int bevel = form.pane(2).panel()->contentMargin();
    EXPECT_EQ(ruler(2).parentWidget(), form.pane(2).panel());
    EXPECT_EQ(ruler(2).objectName(), "DepthRuler2");
    EXPECT_FALSE(ruler(2).accessibleName().isEmpty());
    EXPECT_TRUE(ruler(2).testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(ruler(2).pos(), QPoint(bevel, bevel));
    EXPECT_EQ(ruler(2).height(), view(2).height());
    EXPECT_EQ(view(2).left(), bevel + ruler(2).width());
    EXPECT_EQ(view(1).left(), bevel);
    EXPECT_GT(ruler(2).width(), 0);
    EXPECT_LT(ruler(2).width(), 100);
    // The picture's left edge stands at the view's, not under the ruler.
    EXPECT_EQ(form.pane(2).offset().x(), view(2).left());

    runPaneCommand("Убрать шкалу", 2);
    settle();
    EXPECT_FALSE(ruler(2).isVisible());

    // The file keeps its scale: closed, the pane has none; the file opened again brings it back.
    giveScale(2, 1200, 100);
    EXPECT_TRUE(ruler(2).isVisible());
    runPaneCommand("закрыть", 2);
    settle();
    EXPECT_FALSE(ruler(2).isVisible());
    open(2, directory.file("strip2.bmp"));
    ASSERT_TRUE(waitUntilLoaded());
    settle();
    EXPECT_TRUE(ruler(2).isVisible());
    EXPECT_EQ(ruler(2).height(), view(2).height());

    // Depth runs along rows: a quarter turn takes the scale away, and turning back brings it.
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 2});
    settle();
    EXPECT_FALSE(ruler(2).isVisible());
    form.run({ZORVIK_PANE_COMMAND(turnBy270), 2});
    settle();
    EXPECT_TRUE(ruler(2).isVisible());
    EXPECT_EQ(ruler(2).height(), view(2).height());

    // Fitted whole, the strip is a few pixels wide and stands beside its ruler, in the view.
    form.pane(2).zoom().fitWhole();
    settle();
    ASSERT_LT(image(2).width(), 2 * ruler(2).width());
    EXPECT_TRUE(ruler(2).isVisible());
    EXPECT_EQ(form.pane(2).offset(), view(2).topLeft());
    EXPECT_FALSE(ruler(2).ticksInView().empty());

    // A pane too narrow to give the ruler room gives all of it to the picture, which keeps its
    // place in the view; widened again, the ruler comes back beside it.
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
    PaneStack& stack = form.paneStack();
    const int wide = stack.paneSize(1);
    stack.setLeadingSizes(stack.paneSize(0), 100);
    settle();
    ASSERT_LT(form.pane(2).panel()->width(), 2 * ruler(2).width());
    EXPECT_FALSE(ruler(2).isVisible());
    EXPECT_EQ(view(2).left(), bevel);
    EXPECT_EQ(form.pane(2).offset().x(), bevel);
    stack.setLeadingSizes(stack.paneSize(0), wide);
    settle();
    EXPECT_TRUE(ruler(2).isVisible());
    EXPECT_EQ(form.pane(2).offset().x(), view(2).left());
}

struct ZoomCase {
    double zoom;
    double rowsPerMetre; // negative: the depth grows upwards
    DepthTickStep step;
};

void PrintTo(const ZoomCase& c, std::ostream* os)
{
    *os << "zoom " << c.zoom << ", " << c.rowsPerMetre << " rows/m";
}

class DepthRulerZoomTest : public DepthRulerTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(DepthRulerZoomTest, LabelsStandFortyToOneHundredTwentyPixelsApartAtTheirDepths)
{
    const ZoomCase& zoomCase = GetParam();
    giveScale(1, 1200, zoomCase.rowsPerMetre);
    Pane& pane = form.pane(1);
    pane.zoom().setFactor(zoomCase.zoom, {0, 0});
    pane.setOffset({1, -image(1).height() / 3});
    settle();
    ASSERT_TRUE(ruler(1).isVisible());
    EXPECT_EQ(ruler(1).height(), view(1).height());
    ASSERT_EQ(ruler(1).stepInView(), zoomCase.step);

    const double step = zoomCase.step.metres();
    const DepthScale& scale = *pane.depth().scale();
    const QRect view = image(1).visibleRegion().boundingRect();
    std::vector<DepthRuler::Tick> labelled;
    for (const DepthRuler::Tick& tick : ruler(1).ticksInView()) {
        SCOPED_TRACE(tick.depth);
        EXPECT_GE(tick.y, view.top());
        EXPECT_LE(tick.y, view.bottom() + 1);
        // The picture row under the tick is the depth's row.
        EXPECT_NEAR(scale.depthAt(image(1).pictureAt({0, tick.y}).y() - 0.5), tick.depth, 1e-6);
        if (tick.labelled)
            labelled.push_back(tick);
    }
    ASSERT_GE(labelled.size(), 2u);
    const bool falling = zoomCase.rowsPerMetre < 0;
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        SCOPED_TRACE(labelled[i].depth);
        const double steps = labelled[i].depth / step;
        EXPECT_NEAR(steps, std::round(steps), 1e-6);
        if (i == 0)
            continue;
        EXPECT_NEAR(labelled[i].depth - labelled[i - 1].depth, falling ? -step : step, 1e-9);
        const double apart = labelled[i].y - labelled[i - 1].y;
        EXPECT_GE(apart, 40 - 1e-9); // a step exactly 40 pixels long may come out a hair short
        EXPECT_LE(apart, 120);
    }

    // Drawn where it says: beside the picture, a labelled tick's mark is dark, the ruler pale
    // between ticks.
    const QImage shown = ruler(1).grab().toImage();
    const int besidePicture = ruler(1).width() - 1;
    const int toRuler = image(1).y() - ruler(1).y();
    const int tickRow = static_cast<int>(std::floor(labelled[0].y)) + toRuler;
    EXPECT_LT(qGray(shown.pixel(besidePicture, tickRow)), 60);
    const DepthRuler::Tick* previous = nullptr;
    for (const DepthRuler::Tick& tick : ruler(1).ticksInView()) {
        if (previous && tick.y - previous->y >= 6) {
            const int between = static_cast<int>(std::floor((tick.y + previous->y) / 2)) + toRuler;
            EXPECT_GE(qGray(shown.pixel(besidePicture, between)), 150)
                << "between " << previous->depth << " and " << tick.depth;
            break;
        }
        previous = &tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, DepthRulerZoomTest,
                         ::testing::Values(ZoomCase{1, 100, {5, -1}}, ZoomCase{0.125, 100, {5, 0}},
                                           ZoomCase{4, 100, {1, -1}}, ZoomCase{2.0 / 3, -37, {2, 0}}));

TEST_F(DepthRulerTest, FollowsThePictureWhenItMovesAndZooms)
{
    giveScale(1, 1200, 100);
    const std::vector<DepthRuler::Tick> before = ruler(1).ticksInView();
    ASSERT_FALSE(before.empty());
    form.pane(1).setOffset({1, -1500});
    settle();
    const std::vector<DepthRuler::Tick> after = ruler(1).ticksInView();
    ASSERT_FALSE(after.empty());
    // 1500 rows further down at 100 rows per metre: 15 m deeper.
    EXPECT_NEAR(after.front().depth - before.front().depth, 15, 0.5);

    form.pane(1).zoom().setFactor(0.25, form.pane(1).scroll().viewCentre());
    settle();
    EXPECT_EQ(ruler(1).height(), view(1).height());
    EXPECT_EQ(ruler(1).stepInView(), (DepthTickStep{2, 0}));
}

TEST_F(DepthRulerTest, AnUnevenlyStretchedStripTakesTheStepOfItsMostSqueezedStretchInView)
{
    giveScale(1, 1200, 100);
    // The lower half of the strip drawn at half the height of the upper one: 100 pixels per metre
    // above row 1500, 50 below.
    image(1).setStretchedRows(StretchedRows::through({{0, 0}, {1500, 1500}, {3000, 2250}}));
    // In view: 1214 m at row 1400 and 1215 m at row 1500 in the upper stretch, 1216 m below.
    form.pane(1).setOffset({1, -1390});
    settle();
    ASSERT_EQ(ruler(1).stepInView(), (DepthTickStep{1, 0}));
    double previousY = -1;
    int above = 0;
    int below = 0;
    for (const DepthRuler::Tick& tick : ruler(1).ticksInView()) {
        if (!tick.labelled)
            continue;
        SCOPED_TRACE(tick.depth);
        EXPECT_NEAR(image(1).pictureAt({0, tick.y}).y() - 0.5, (tick.depth - 1200) * 100, 1e-6);
        above += tick.depth < 1215;
        below += tick.depth > 1215;
        if (previousY >= 0) {
            EXPECT_GE(tick.y - previousY, 40);
            EXPECT_LE(tick.y - previousY, 120);
        }
        previousY = tick.y;
    }
    EXPECT_GE(above, 1);
    EXPECT_GE(below, 1);
}

TEST_F(DepthRulerTest, TheSwitchHidesAndShowsEveryRulerAndLeavesPanesWithoutAScaleAsTheyWere)
{
    giveScale(1, 1200, 100);
    giveScale(3, 800, 37);
    QAction* item = form.findChild<QAction*>(QStringLiteral("DepthRulers"));
    ASSERT_TRUE(item->isChecked());
    const QImage withoutScale = shownPicture(2);
    const QImage withRuler = shownPicture(1);

    const int bevel = form.pane(1).panel()->contentMargin();
    const int rulerWidth = ruler(1).width();
    const QPoint before = form.pane(1).offset();
    ASSERT_EQ(view(1).left(), bevel + rulerWidth);

    toggleRulers();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(ruler(1).isVisible());
    EXPECT_FALSE(ruler(3).isVisible());
    EXPECT_EQ(shownPicture(2), withoutScale);
    // The view takes the ruler's margin back; the picture keeps its place in the view and looks
    // as it did beside the ruler.
    EXPECT_EQ(view(1).left(), bevel);
    EXPECT_EQ(form.pane(1).offset(), before - QPoint(rulerWidth, 0));
    EXPECT_EQ(shownPicture(1).copy(QRect(QPoint(), withRuler.size())), withRuler);

    // A scale given meanwhile shows no ruler either.
    giveScale(2, 500, 100);
    EXPECT_FALSE(ruler(2).isVisible());
    takeScale(2);

    // The choice holds at the next start.
    {
        MainWindow next(prompts, directory.withSlash());
        next.timer().stop();
        EXPECT_FALSE(next.findChild<QAction*>(QStringLiteral("DepthRulers"))->isChecked());
        EXPECT_FALSE(next.depthRuler(1).switchedOn());
    }

    toggleRulers();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(ruler(1).isVisible());
    EXPECT_TRUE(ruler(3).isVisible());
    EXPECT_FALSE(ruler(2).isVisible());
    EXPECT_EQ(shownPicture(2), withoutScale);
    EXPECT_EQ(shownPicture(1), withRuler);
    EXPECT_EQ(form.pane(1).offset(), before);
}

struct BesideCase {
    const char* what;
    std::function<void(MainWindow&)> arrange;
};

void PrintTo(const BesideCase& c, std::ostream* os)
{
    *os << c.what;
}

// Three strips with scales, the third calibrated unevenly (50 rows per metre above row 1000, 133
// below), so that aligning them by depth stretches it.
class DepthRulerBesideThePictureTest : public DepthRulerTest, public ::testing::WithParamInterface<BesideCase> {
protected:
    void SetUp() override
    {
        DepthRulerTest::SetUp();
        giveScale(1, 1200, 100);
        giveScale(2, 1190, 37);
        form.pane(3).depth().setScale(DepthScale::throughPicks({{0, 1205}, {1000, 1225}, {3000, 1240}}),
                                      form.pane(3).fileName(), kStripHeight);
        settle();
        for (int pane = 1; pane <= 3; ++pane)
            form.pane(pane).gauge()->setTimings(std::chrono::milliseconds(1), std::chrono::milliseconds(0));
    }
    // The gauges show for a moment after a move, over the view's edge, and a zoomed-out picture
    // may draw from fewer reduced copies until all are made: both are waited out.
    bool settled()
    {
        QDeadlineTimer deadline(60000);
        auto busy = [this] {
            for (int pane = 1; pane <= 3; ++pane)
                if (form.pane(pane).gauge()->opacity() > 0 || form.pane(pane).image()->isMakingCopies())
                    return true;
            return false;
        };
        while (busy() && !deadline.hasExpired())
            letTheWindowRun();
        return !busy();
    }
    // Every pixel of the window inside the pane's view where its picture lies, against the picture
    // drawn by itself, with nothing over it.
    void expectPictureUncovered(int pane)
    {
        SCOPED_TRACE(pane);
        Pane& p = form.pane(pane);
        ImageControl& picture = *p.image();
        const QRect shown = view(pane) & picture.geometry(); // in the panel
        ASSERT_FALSE(shown.isEmpty());
        QImage own(shown.size(), QImage::Format_RGB32);
        picture.render(&own, QPoint(), QRegion(shown.translated(-picture.pos())), QWidget::DrawWindowBackground);
        const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage onScreen = window.copy(QRect(p.panel()->mapTo(&form, shown.topLeft()), shown.size()));
        int differing = 0;
        QPoint first;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                if (onScreen.pixel(x, y) != own.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "of " << own.width() << " x " << own.height() << ", the first at " << first.x()
                                << ", " << first.y() << " of the view's part with the picture";
    }
};

TEST_P(DepthRulerBesideThePictureTest, CoversNoPixelOfThePictureInViewAndStaysInView)
{
    GetParam().arrange(form);
    settle();
    ASSERT_TRUE(settled());
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        // In view at the pane's left, beside the picture's view, wherever the strip stands.
        ASSERT_TRUE(ruler(pane).isVisible());
        const QRect inPanel(ruler(pane).mapTo(form.pane(pane).panel(), QPoint()), ruler(pane).size());
        const int bevel = form.pane(pane).panel()->contentMargin();
        EXPECT_EQ(inPanel.topLeft(), QPoint(bevel, bevel));
        EXPECT_EQ(inPanel.right() + 1, view(pane).left());
        EXPECT_FALSE(ruler(pane).ticksInView().empty());
        expectPictureUncovered(pane);
    }
}

void zoomEveryPane(MainWindow& form, double zoom)
{
    for (int pane = 1; pane <= 3; ++pane)
        form.pane(pane).zoom().setFactor(zoom, form.pane(pane).scroll().viewCentre());
}

INSTANTIATE_TEST_SUITE_P(
    Views, DepthRulerBesideThePictureTest,
    ::testing::Values(BesideCase{"at natural size", [](MainWindow&) {}},
                      BesideCase{"at a quarter", [](MainWindow& form) { zoomEveryPane(form, 0.25); }},
                      BesideCase{"at twice, moved sideways past the left edge",
                                 [](MainWindow& form) {
                                     zoomEveryPane(form, 2);
                                     for (int pane = 1; pane <= 3; ++pane)
                                         form.pane(pane).scroll().moveBy(-300, -1000);
                                 }},
                      BesideCase{"side by side, aligned by depth",
                                 [](MainWindow& form) {
                                     form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
                                     QApplication::processEvents();
                                     form.pane(1).scroll().moveBy(0, -1500);
                                     form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
                                     // The uneven strip is drawn stretched, each stretch at its height.
                                     EXPECT_TRUE(form.pane(3).image()->stretchedRows());
                                 }}),
    testing::NameByWhat());

} // namespace
} // namespace zorvik
