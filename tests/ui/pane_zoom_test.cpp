// Zoom per pane: the steps and their limits, the picture point that stays put, fitting, zoom in
// step, and the drag, the move-to commands, labels and turns at a zoom other than natural size.

#include "tests/common/case_names.h"
#include "tests/ui/file_drops.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/axis_place.h"
#include "ui/main_window/zoom_steps.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace zorvik {
namespace {

// Key codes (evdev + 8) of the zoom keys.
constexpr quint32 kCodeMinus = 20, kCodeEqual = 21, kCode0 = 19, kCodeW = 25, kCodeF = 41;

// These tests drive zoom through keys, the wheel, pane commands and direct calls to setFactor(),
// then read back the factor, the picture's extent and its offset in the panel. The helpers tie
// three coordinate systems together: the panel, the image control whose position in the panel is
// the offset, and the picture's own pixels, which the zoom maps to control points. Tests that need
// a known start set the zoom first and the offset after it, because zooming about a point moves
// the picture. The fixtures derived from this class run tables of cases, and a separate fixture at
// the end stamps labels.
class PaneZoomTest : public testing::NavigationFormTest {
protected:
    Pane& pane(int number) { return form.pane(number); }
    double zoom(int number) { return form.pane(number).zoom().factor(); }
    // The picture point (in picture pixels, unrounded) under a point of the pane's panel.
    QPointF pictureUnder(int number, QPoint inPanel)
    {
        // Taking the offset from a panel point gives a point of the image control, which
        // pictureAt() then divides by the zoom. With offset (-30, -200), panel point (140, 60) is
        // control point (170, 260), near picture point (680, 1040) at a zoom of 1/4.
        return pane(number).image()->pictureAt(QPointF(inPanel - pane(number).offset()));
    }
    // The pane's panel point at which a picture row shows.
    double heightOfRow(int number, double row)
    {
        // The way back from pictureUnder(): row 1500 at zoom 0.6 is 900 pixels down the control,
        // so with an offset of -800 it shows at height 100.
        return pane(number).offset().y() + pane(number).image()->controlPointOf({0, row}).y();
    }
    void zoomKey(int key, quint32 code, Qt::KeyboardModifiers modifiers = {}) { press(key, code, modifiers); }
    // Real mouse events on the picture of a pane.
    void mouse(int number, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
    {
        // The position is in the image control's coordinates, which travel with the picture: after
        // a drag has moved it, the same point of the panel has other numbers here.
        ImageControl* image = pane(number).image();
        QMouseEvent event(type, QPointF(at), image->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        QApplication::sendEvent(image, &event);
    }
    std::string openStrip(int number, int width, int height)
    {
        // The pane number is part of the name, so strips opened in different panes do not
        // overwrite each other's file.
        const std::string path = directory.file("zoomed" + std::to_string(number) + ".bmp");
        testing::writeTestBmp(path, width, height);
        open(number, path);
        return path;
    }
};

TEST_F(PaneZoomTest, StepsRunFromOneSixtyFourthToEightAndStopAtEitherEnd)
{
    // Twelve steps lead from 1 down to 1/64. The last value stands twice because one more key
    // press at the limit must change nothing.
    const std::vector<double> outwards{2.0 / 3,  1.0 / 2,  1.0 / 3,  1.0 / 4,  1.0 / 6,  1.0 / 8, 1.0 / 12,
                                       1.0 / 16, 1.0 / 24, 1.0 / 32, 1.0 / 48, 1.0 / 64, 1.0 / 64};
    for (double expected : outwards) {
        zoomKey(Qt::Key_Minus, kCodeMinus);
        EXPECT_DOUBLE_EQ(zoom(1), expected);
    }
    // Goes on from the 1/64 that the loop above ended at, so the two loops cannot change places.
    // It passes through exactly 1 on the way up and repeats 8 to test the upper stop.
    const std::vector<double> inwards{1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6,
                                      1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  1.0,      1.5,     2.0,
                                      3.0,      4.0,      6.0,      8.0,      8.0};
    for (double expected : inwards) {
        // "+" is Shift with the "=" key.
        zoomKey(Qt::Key_Plus, kCodeEqual, Qt::ShiftModifier);
        EXPECT_DOUBLE_EQ(zoom(1), expected);
    }
    // One key press goes from 8 straight back to 1, without passing through the steps between.
    zoomKey(Qt::Key_0, kCode0);
    EXPECT_DOUBLE_EQ(zoom(1), 1.0);
    EXPECT_EQ(pane(1).image()->size(), QSize(kStripWidth, kStripHeight));
    // The whole run of keys went to pane 1, the active one, and the others must not have moved
    // with it.
    EXPECT_DOUBLE_EQ(zoom(2), 1.0);
    EXPECT_DOUBLE_EQ(zoom(3), 1.0);
}

TEST_F(PaneZoomTest, AnyFactorIsTakenWithinTheLimits)
{
    struct Case {
        double asked, taken;
    };
    // Values between steps are kept as they are and only the ends are clamped. Zero or less is not
    // refused: -2 ends at the least zoom, just as 1e-9 does.
    for (const Case& c :
         {Case{0.37, 0.37}, Case{100.0, 8.0}, Case{1e-9, kLeastZoom}, Case{-2.0, kLeastZoom}, Case{5.5, 5.5}}) {
        pane(2).zoom().setFactor(c.asked, pane(2).scroll().viewCentre());
        EXPECT_DOUBLE_EQ(zoom(2), c.taken) << c.asked;
        // A part of a pixel counts as a whole one: at 1/64 a strip of 1000 by 3000 is 15.625 by
        // 46.875 and takes 16 by 47. The 1e-6 keeps a rounding error in a product such as 3000 *
        // 0.37 from adding a pixel to an exact 1110.
        EXPECT_EQ(pane(2).image()->pictureExtent(),
                  QSize(int(std::ceil(kStripWidth * c.taken - 1e-6)), int(std::ceil(kStripHeight * c.taken - 1e-6))));
    }
    // A step from a zoom between steps goes to the next step that way.
    pane(2).zoom().setFactor(0.37, pane(2).scroll().viewCentre());
    // Setting pane 2's factor directly did not make it the active pane, so this key still goes to
    // pane 1.
    zoomKey(Qt::Key_Equal, kCodeEqual); // pane 1 is the active one
    EXPECT_DOUBLE_EQ(zoom(1), 1.5);
    EXPECT_DOUBLE_EQ(zoom(2), 0.37);
    // The pointer coming over a pane makes it the one that the keys work on.
    pointerEnters(2);
    zoomKey(Qt::Key_Equal, kCodeEqual);
    // 0.37 lies between 1/3 and 1/2, so the step in ends at 1/2 and does not multiply 0.37 by
    // anything.
    EXPECT_DOUBLE_EQ(zoom(2), 0.5);
    zoomKey(Qt::Key_Minus, kCodeMinus);
    zoomKey(Qt::Key_Minus, kCodeMinus);
    EXPECT_DOUBLE_EQ(zoom(2), 1.0 / 4);
}

// The angle is Qt's wheel delta, where 120 is one notch, and zoomAfter is counted from the 1/4
// that the test starts at.
struct AnchorCase {
    const char* what;
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    double zoomAfter;
};

void PrintTo(const AnchorCase& c, std::ostream* out)
{
    *out << c.what;
}

class PaneZoomAnchorTest : public PaneZoomTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(PaneZoomAnchorTest, ThePicturePointUnderThePointerStaysPut)
{
    const AnchorCase& c = GetParam();
    pane(2).zoom().setFactor(0.25, pane(2).scroll().viewCentre());
    pane(2).setOffset({-30, -200});
    ImageControl* image = pane(2).image();
    const QPoint at(170, 260);
    // Turned into a panel point before the wheel, since the zoom moves and resizes the control and
    // `at` would then name another spot.
    const QPoint inPanel = image->mapTo(pane(2).panel(), at);
    const QPointF before = pictureUnder(2, inPanel);

    wheel(image, c.angle, c.modifiers, {}, at);

    EXPECT_DOUBLE_EQ(zoom(2), c.zoomAfter);
    const QPointF after = pictureUnder(2, inPanel);
    // The offset is whole screen pixels: half a pixel off at most.
    EXPECT_NEAR(after.x(), before.x(), 0.5 / c.zoomAfter + 1e-9);
    // Half a screen pixel is 0.5 / zoom picture pixels, or 1.5 at 1/3. There column 680 stands at
    // 226.67, so the ideal offset is 140 - 226.67 = -86.67. Rounding to -87 costs a third of a
    // screen pixel, one picture pixel. The 1e-9 covers floating-point error.
    EXPECT_NEAR(after.y(), before.y(), 0.5 / c.zoomAfter + 1e-9);
    // Without Ctrl the zoom stays in the pane under the pointer.
    EXPECT_DOUBLE_EQ(zoom(1), 1.0);
    EXPECT_DOUBLE_EQ(zoom(3), 1.0);
}

// Qt on X11 reports the wheel as horizontal while Alt is held, so (120, 0) has to zoom just like
// (0, 120). An event of 240 is two notches at once and has to take both steps, from 1/4 over 1/3
// to 1/2.
INSTANTIATE_TEST_SUITE_P(
    Wheel, PaneZoomAnchorTest,
    ::testing::Values(AnchorCase{"alt_wheel_up_zooms_in", {0, 120}, Qt::AltModifier, 1.0 / 3},
                      AnchorCase{"alt_wheel_down_zooms_out", {0, -120}, Qt::AltModifier, 1.0 / 6},
                      AnchorCase{"alt_wheel_as_x11_turns_it_sideways", {120, 0}, Qt::AltModifier, 1.0 / 3},
                      AnchorCase{"two_notches_two_steps", {0, 240}, Qt::AltModifier, 1.0 / 2}),
    testing::NameByWhat());

TEST_F(PaneZoomTest, KeysZoomAboutTheMiddleOfTheView)
{
    pane(1).setOffset({-200, -900});
    // Kept for the whole test: it is a panel point that depends on the view and not on the
    // picture, so the zooms do not shift it.
    const QPoint centre = pane(1).scroll().viewCentre();
    const QPointF before = pictureUnder(1, centre);
    for (int step = 0; step < 3; ++step)
        zoomKey(Qt::Key_Equal, kCodeEqual);
    // Three steps in from 1 are 1.5, 2 and 3. Half a picture pixel at 3 is one and a half screen
    // pixels of leeway.
    EXPECT_DOUBLE_EQ(zoom(1), 3.0);
    EXPECT_NEAR(pictureUnder(1, centre).x(), before.x(), 0.5);
    EXPECT_NEAR(pictureUnder(1, centre).y(), before.y(), 0.5);
    // After many steps in and out, within a screen pixel still.
    for (int step = 0; step < 8; ++step)
        zoomKey(Qt::Key_Minus, kCodeMinus);
    EXPECT_DOUBLE_EQ(zoom(1), 1.0 / 6);
    // Multiplying by the zoom turns picture pixels into screen pixels, of which one is worth six
    // picture pixels at 1/6. Eleven zooms have each rounded the offset by now, and those errors
    // must not add up.
    EXPECT_LE(std::abs(pictureUnder(1, centre).y() - before.y()) * zoom(1), 1.0);
    EXPECT_LE(std::abs(pictureUnder(1, centre).x() - before.x()) * zoom(1), 1.0);
}

// A point beside the picture would take it out of view when held still: a zoom holds an edge.
TEST_F(PaneZoomTest, AZoomAboutAPointBesideThePictureHoldsAnEdgeInView)
{
    // The values index the edges array below, so both have to keep the same order.
    enum Edge { Left, Right, Top, Bottom };
    auto edge = [this](Edge which) {
        const QRect shown(offset(1), pane(1).image()->pictureExtent());
        // QRect::right() and bottom() are one less than left plus width and top plus height, so
        // the far edges are added up by hand.
        const int edges[] = {shown.left(), shown.left() + shown.width(), shown.top(), shown.top() + shown.height()};
        return edges[which];
    };
    struct Case {
        const char* what;
        std::function<void()> placeThePicture;
        std::function<void()> zoom;
        Edge held;
    };
    // The lambdas run in the loop below, not here, so what they read, edge(Right) for one, is the
    // state at that moment.
    const Case cases[] = {
        {"natural size after fitting a strip whole keeps its left edge", [&] { zoomKey(Qt::Key_F, kCodeF); },
         [&] { zoomKey(Qt::Key_0, kCode0); }, Left},
        {"a step in after fitting a strip whole keeps its left edge", [&] { zoomKey(Qt::Key_F, kCodeF); },
         [&] { zoomKey(Qt::Key_Equal, kCodeEqual); }, Left},
        {"a step in from the least zoom keeps a tiny picture's top edge",
         [&] {
             // At 1/64 the strip is only 16 by 47 pixels in the corner of the view, so the middle
             // that the key zooms about lies beside it.
             pane(1).zoom().setFactor(kLeastZoom, pane(1).scroll().viewCentre());
             pane(1).setOffset({1, 1});
         },
         [&] { zoomKey(Qt::Key_Equal, kCodeEqual); }, Top},
        {"the wheel beside a picture partly out of view on the left keeps its right edge",
         [&] {
             pane(1).zoom().setFactor(0.25, pane(1).scroll().viewCentre());
             pane(1).setOffset({-30, -200});
         },
         [&] {
             // At 1/4 the strip is 250 wide, so with an offset of -30 its right edge stands at 220
             // and the pointer at 260. No picture lies there, which is why the event goes to the
             // panel and not to the image control.
             wheel(pane(1).panel(), {0, 120}, Qt::AltModifier, {}, {edge(Right) + 40, 60});
         },
         Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same zoom and corner, whatever the one before it left behind.
        pane(1).zoom().setFactor(1.0, pane(1).scroll().viewCentre());
        pane(1).setOffset({1, 1});
        c.placeThePicture();
        const double zoomBefore = zoom(1);
        const int before = edge(c.held);
        c.zoom();
        // Without this a zoom that did nothing would pass, since the edge would then stay where it
        // was too.
        EXPECT_GT(zoom(1), zoomBefore);
        EXPECT_NEAR(edge(c.held), before, 1);
        const QRect view(
            QPoint(1, 1) * pane(1).panel()->contentMargin(),
            QSize(pane(1).scroll().visibleLength(Qt::Horizontal), pane(1).scroll().visibleLength(Qt::Vertical)));
        // The purpose of holding an edge: some part of the picture is still in the view
        // afterwards.
        EXPECT_TRUE(view.intersects(QRect(offset(1), pane(1).image()->pictureExtent())));
    }
}

// A zoom never leaves empty panel beside a picture larger than the view: it moves the picture
// the least that fills the view, as the wheel and the keys would bring it back.
TEST_F(PaneZoomTest, AZoomLeavesAPictureLargerThanTheViewFillingIt)
{
    auto place = [this](int number, Qt::Orientation axis) {
        return placeAlong(*pane(number).panel(), *pane(number).image(), axis);
    };
    auto expectFilled = [&](int number) {
        for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
            const AxisPlace along = place(number, axis);
            SCOPED_TRACE(::testing::Message() << "pane " << number << (axis == Qt::Horizontal ? " across" : " down"));
            // The rule holds only for a picture at least as long as the view. ASSERT leaves just
            // this lambda, so the calling test goes on after a failure.
            ASSERT_GE(along.picture, along.viewLength);
            EXPECT_LE(along.offset, along.viewStart);
            // Together with the line above: the picture starts at or before the view's start and
            // ends at or after its end, so no empty panel shows on either side.
            EXPECT_GE(along.offset + along.picture, along.viewStart + along.viewLength);
        }
    };
    // The expected values are functions because they depend on the view and on the offset after
    // the zoom, which are not known when the table is built.
    struct Case {
        const char* what;
        std::function<void()> placeAndZoom;
        int pane;
        std::function<double()> zoomAfter;
        // Where the picture's first row and column stand after it, in view coordinates.
        std::function<QPoint()> expectedOffset;
    };
    const Case cases[] = {
        {"fit width on a strip at its top keeps the first row at the top", [&] { runPaneCommand("по ширине", 1); }, 1,
         [&] { return double(pane(1).scroll().visibleLength(Qt::Horizontal)) / kStripWidth; },
         [&] { return QPoint(place(1, Qt::Horizontal).viewStart, place(1, Qt::Vertical).viewStart); }},
        {"a step in with the last row dragged above the middle brings it down to the bottom",
         [&] {
             // Puts the picture's end 40 pixels above the middle of the view. Zooming by 1.5 about
             // the middle alone would leave it 60 above, with empty panel below, so the picture
             // has to come down until its end meets the view's.
             pane(1).setOffset({1, pane(1).scroll().viewCentre().y() - kStripHeight - 40});
             zoomKey(Qt::Key_Equal, kCodeEqual);
         },
         1, [] { return 1.5; },
         [&] {
             const AxisPlace down = place(1, Qt::Vertical);
             // The horizontal offset is read back from the pane, so here only the vertical one is
             // really tested; expectFilled() covers the other.
             return QPoint(pane(1).offset().x(), down.viewStart + down.viewLength - down.picture);
         }},
        {"the wheel zooming out a strip shown at its right end keeps that end at the right",
         [&] {
             pane(2).zoom().setFactor(1.5, pane(2).scroll().viewCentre());
             // At 1.5 the strip is 1500 wide and its right end stands at the view's right. Holding
             // the point under control column 800 on the way to 1 would draw that end in by about
             // 233 pixels, so the picture has to move right again.
             pane(2).setOffset({1 + pane(2).scroll().visibleLength(Qt::Horizontal) - 1500, -900});
             wheel(pane(2).image(), {0, -120}, Qt::AltModifier, {}, {800, 960});
         },
         2, [] { return 1.0; },
         [&] {
             const AxisPlace across = place(2, Qt::Horizontal);
             return QPoint(across.viewStart + across.viewLength - across.picture, pane(2).offset().y());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int number = 1; number <= 3; ++number) {
            pane(number).zoom().setFactor(1.0, pane(number).scroll().viewCentre());
            pane(number).setOffset({1, 1});
        }
        c.placeAndZoom();
        EXPECT_DOUBLE_EQ(zoom(c.pane), c.zoomAfter());
        expectFilled(c.pane);
        EXPECT_EQ(offset(c.pane), c.expectedOffset());
    }

    // Side by side, two steps out with Ctrl leave every strip still wider than its view: each
    // keeps its left edge at the view's left instead of moving off it.
    form.arrangePanesSideBySide();
    // The view lengths that expectFilled() reads are the new ones only after the layout has run.
    QApplication::processEvents();
    setFollowMarks({true, true, true});
    for (int number = 1; number <= 3; ++number) {
        pane(number).zoom().setFactor(1.0, pane(number).scroll().viewCentre());
        pane(number).setOffset({1, -600});
    }
    // Two steps from 1 give 2/3 and then 1/2, which leaves strips 500 pixels wide. Each zoom out
    // about the middle would pull the left edge away from the view's left if nothing brought it
    // back.
    zoomKey(Qt::Key_Minus, kCodeMinus, Qt::ControlModifier);
    zoomKey(Qt::Key_Minus, kCodeMinus, Qt::ControlModifier);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_DOUBLE_EQ(zoom(number), 0.5) << "pane " << number;
        expectFilled(number);
        EXPECT_EQ(offset(number).x(), place(number, Qt::Horizontal).viewStart) << "pane " << number;
    }
}

// With Ctrl each marked pane holds its own strip's left edge.
TEST_F(PaneZoomTest, CtrlNaturalSizeAfterFittingWholeKeepsEveryStripInView)
{
    setFollowMarks({true, true, true});
    zoomKey(Qt::Key_F, kCodeF, Qt::ControlModifier);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_LT(zoom(number), 1.0);
        ASSERT_EQ(offset(number).x(), pane(number).panel()->contentMargin());
        // A precondition: the middle of the view lies to the right of each strip, so there is no
        // picture point there to hold and the edge rule has to come into play. If the strips were
        // wider, the test would prove nothing.
        ASSERT_LT(pane(number).image()->pictureExtent().width(), pane(number).scroll().viewCentre().x());
    }
    zoomKey(Qt::Key_0, kCode0, Qt::ControlModifier);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_DOUBLE_EQ(zoom(number), 1.0) << "pane " << number;
        // Each pane works out its own edge; a shift taken over from the active pane would not have
        // to suit the others.
        EXPECT_EQ(offset(number).x(), pane(number).panel()->contentMargin()) << "pane " << number;
    }
}

TEST_F(PaneZoomTest, APartOfANotchWaitsForTheRestOfItAndNeverScrolls)
{
    pane(1).setOffset({-10, -500});
    // Half of the 120 that make a notch. It is kept for later, and the offset must not change
    // either, as Alt keeps the wheel from scrolling.
    wheel(pane(1).image(), {0, 60}, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(zoom(1), 1.0);
    EXPECT_EQ(offset(1), QPoint(-10, -500));
    wheel(pane(1).image(), {0, 60}, Qt::AltModifier);
    // 60 and 60 make one notch, so exactly one step is taken, from 1 to 1.5.
    EXPECT_DOUBLE_EQ(zoom(1), 1.5);
}

// However a file comes in, its picture shows from its corner at natural size, whatever the zoom of
// the picture it replaces.
TEST_F(PaneZoomTest, APictureOpenedAnyWayStartsAtNaturalSize)
{
    const std::string other = directory.file("other.bmp");
    // A size unlike the strip's, so an extent left over from the old picture would show.
    testing::writeTestBmp(other, 60, 200);
    const QString otherName = QString::fromStdString(other);
    auto recentItem = [&]() -> QAction* {
        QMenu* menu = form.findChild<QMenu*>("RecentFiles2");
        // The signal is sent by hand, as showing the menu would send it, so that the list is up to
        // date when its actions are read. The lookup is repeated at each use and keeps no action
        // from an earlier filling.
        emit menu->aboutToShow();
        for (QAction* item : menu->actions())
            if (item->data().toString() == otherName)
                return item;
        return nullptr;
    };
    struct Way {
        const char* what;
        std::function<void()> open;
    };
    // The order matters: the dialog comes first because the recent list needs the file it opens.
    // From the second way on, the pane already holds this very file, so opening it again has to
    // reset the zoom as well.
    const Way ways[] = {
        {"the open dialog", [&] { open(2, other); }},
        // The dialog's open has put the file among the recent ones.
        {"a recent file",
         [&] {
             QAction* item = recentItem();
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
        {"a drop", [&] { testing::dropFiles(pane(2).frame(), {otherName}); }},
        {"the command line or another start", [&] { form.openFilesFromOutside(2, {otherName}); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        pane(2).zoom().setFactor(1.0 / 3, pane(2).scroll().viewCentre());
        // An offset and a zoom that no newly opened picture has, so that either one carried over
        // would be noticed.
        pane(2).setOffset({-40, -70});
        // Emptied each time so that the check after opening sees only what this way of opening put
        // up.
        prompts.shown.clear();
        way.open();
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(pane(2).fileName(), other);
        EXPECT_DOUBLE_EQ(zoom(2), 1.0);
        EXPECT_EQ(pane(2).image()->pictureExtent(), QSize(60, 200));
        EXPECT_EQ(offset(2), QPoint(1, 1));
        // The whole caption is compared, so a zoom mark left from the 1/3 would fail here.
        EXPECT_EQ(pane(2).frame()->caption().toStdString(), "Файл-2 : " + other);
    }
}

// A closed pane keeps no zoom: its caption has no zoom mark, and the next picture, however it
// comes, opens at natural size.
TEST_F(PaneZoomTest, ClosingAPaneTakesItsZoomAway)
{
    pane(2).zoom().setFactor(1.0 / 3, pane(2).scroll().viewCentre());
    runPaneCommand("закрыть", 2);
    // The factor can still be read with no picture in the pane, and has to be back at 1.
    EXPECT_DOUBLE_EQ(zoom(2), 1.0);
    EXPECT_EQ(pane(2).frame()->caption().toStdString(), "Файл-2");
}

// The sizes decide which limit is met: for 5000 by 300 it is normally the width, for 200 by 20000
// the height, and for 6 by 4 the greatest zoom.
struct FitCase {
    const char* what;
    int width, height;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.what;
}

class PaneFitTest : public PaneZoomTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PaneFitTest, FitWidthAndFitWholeFillTheViewFromItsCorner)
{
    const FitCase& c = GetParam();
    openStrip(2, c.width, c.height);
    const int viewWidth = pane(2).scroll().visibleLength(Qt::Horizontal);
    const int viewHeight = pane(2).scroll().visibleLength(Qt::Vertical);
    const int margin = pane(2).panel()->contentMargin();

    runPaneCommand("по ширине", 2);
    // Only the upper limit enters the expected values. The lower one would matter for the tall
    // picture in a view less than 20000 / 64 = 312.5 pixels high, where fitting whole asks for
    // less than 1/64.
    const double widthZoom = std::min(kGreatestZoom, double(viewWidth) / c.width);
    EXPECT_DOUBLE_EQ(zoom(2), widthZoom);
    // At the greatest zoom of 8 the picture of 6 by 4 takes 48 by 32 pixels and does not reach
    // across the view.
    const QSize byWidth = pane(2).image()->pictureExtent();
    // A tiny picture stops at the greatest zoom.
    EXPECT_EQ(byWidth.width(), widthZoom < kGreatestZoom ? viewWidth : c.width * 8);
    EXPECT_EQ(offset(2).x(), margin);

    runPaneCommand("целиком", 2);
    // The tighter of the two directions wins. The command runs on a picture already fitted to the
    // width, so the result must come from the picture's own size and not from the displayed one.
    const double wholeZoom = std::min({kGreatestZoom, double(viewWidth) / c.width, double(viewHeight) / c.height});
    EXPECT_DOUBLE_EQ(zoom(2), wholeZoom);
    const QSize whole = pane(2).image()->pictureExtent();
    EXPECT_LE(whole.width(), viewWidth);
    EXPECT_LE(whole.height(), viewHeight);
    // One side has to match the view to the pixel. This relies on the extent not being rounded up
    // when the product of size and factor comes out a hair above a whole number.
    const bool fillsTheView = whole.width() == viewWidth || whole.height() == viewHeight;
    EXPECT_TRUE(fillsTheView || wholeZoom == kGreatestZoom) << whole.width() << "x" << whole.height();
    EXPECT_EQ(offset(2), QPoint(margin, margin));
    EXPECT_DOUBLE_EQ(zoom(1), 1.0);

    runPaneCommand("натуральная величина", 2);
    EXPECT_DOUBLE_EQ(zoom(2), 1.0);
    EXPECT_EQ(pane(2).image()->pictureExtent(), QSize(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PaneFitTest,
                         ::testing::Values(FitCase{"wide", 5000, 300}, FitCase{"tall", 200, 20000},
                                           FitCase{"tiny", 6, 4}),
                         testing::NameByWhat());

TEST_F(PaneZoomTest, FitKeysWorkOnTheActivePane)
{
    // Nothing is clicked: the pointer over pane 3 is enough to send it both keys.
    pointerEnters(3);
    zoomKey(Qt::Key_W, kCodeW);
    EXPECT_DOUBLE_EQ(zoom(3), double(pane(3).scroll().visibleLength(Qt::Horizontal)) / kStripWidth);
    zoomKey(Qt::Key_F, kCodeF);
    // At 1000 by 3000 the strip's height is the tighter limit, so fitting it whole goes by the
    // rows alone.
    EXPECT_DOUBLE_EQ(zoom(3), double(pane(3).scroll().visibleLength(Qt::Vertical)) / kStripHeight);
    EXPECT_DOUBLE_EQ(zoom(1), 1.0);
}

// active is a pane number from 1, while flags and zooms start at 0. zooms holds what each pane
// should have after one step in.
struct InStepCase {
    const char* what;
    int active;
    bool flags[3];
    bool ctrl;
    double zooms[3];
};

void PrintTo(const InStepCase& c, std::ostream* out)
{
    *out << c.what;
}

class PaneZoomInStepTest : public PaneZoomTest, public ::testing::WithParamInterface<InStepCase> {};

TEST_P(PaneZoomInStepTest, CtrlTakesTheMarkedPanesAlong)
{
    const InStepCase& c = GetParam();
    setFollowMarks(c.flags);
    // Pane 3 starts at a zoom of its own: it follows by the active pane's factor.
    pane(3).zoom().setFactor(0.4, pane(3).scroll().viewCentre());
    pointerEnters(c.active);
    zoomKey(Qt::Key_Equal, kCodeEqual, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    for (int number = 1; number <= 3; ++number)
        EXPECT_DOUBLE_EQ(zoom(number), c.zooms[number - 1]) << "pane " << number;
}

// Followers are multiplied by the ratio of the active pane's step and do not take a step
// themselves. From 1 to 1.5 is 1.5 times, so pane 3 goes from 0.4 to 0.6. When pane 3 leads, it
// steps from 0.4 to 0.5, which is 1.25 times, and pane 1 goes to 1.25, a value outside the steps.
INSTANTIATE_TEST_SUITE_P(
    Marks, PaneZoomInStepTest,
    ::testing::Values(InStepCase{"marked_panes_follow", 1, {false, true, true}, true, {1.5, 1.5, 0.6}},
                      InStepCase{"marks_cleared_only_the_active_pane", 1, {false, false, false}, true, {1.5, 1.0, 0.4}},
                      InStepCase{"without_ctrl_marks_play_no_part", 2, {true, true, true}, false, {1.0, 1.5, 0.4}},
                      InStepCase{
                          "the_active_panes_own_mark_plays_no_part", 3, {true, false, false}, true, {1.25, 1.0, 0.5}}),
    testing::NameByWhat());

TEST_F(PaneZoomTest, CtrlAltWheelKeepsAlignedRowsAligned)
{
    // Side by side, pane 2 at a different scale, its row 1500 level with pane 1's row 900.
    form.arrangePanesSideBySide();
    QApplication::processEvents();
    setFollowMarks({false, true, false});
    pane(2).zoom().setFactor(0.6, pane(2).scroll().viewCentre());
    pane(1).setOffset({1, 100 - 900});
    // Row 1500 at 0.6 is 900 pixels down, the same as row 900 at 1, so both offsets are -800 and
    // both rows show at height 100.
    pane(2).setOffset({1, 100 - int(std::lround(1500 * 0.6))});
    const QPoint panel1 = pane(1).panel()->mapTo(&form, QPoint(0, 0));
    const QPoint panel2 = pane(2).panel()->mapTo(&form, QPoint(0, 0));
    // heightOfRow() counts from the top of its own panel, so two heights can be compared only if
    // the panels stand level in the window.
    ASSERT_EQ(panel1.y(), panel2.y());
    ASSERT_DOUBLE_EQ(heightOfRow(1, 900), heightOfRow(2, 1500));

    // The pointer over pane 1's picture, 40 pixels below the aligned rows.
    wheel(pane(1).image(), {0, 120}, Qt::ControlModifier | Qt::AltModifier, {}, QPoint(50, 900 + 40));
    EXPECT_DOUBLE_EQ(zoom(1), 1.5);
    EXPECT_DOUBLE_EQ(zoom(2), 0.9);
    // The pointer is at height 140 in pane 1 and the zoom holds that height in both panes. The
    // rows 40 pixels above it move to 60 above, so both end at 80; the leeway of 1 is for rounding
    // the two offsets.
    EXPECT_NEAR(heightOfRow(1, 900), heightOfRow(2, 1500), 1.0);
}

TEST_F(PaneZoomTest, CtrlDragAtTwoZoomsMovesBothByTheSameScreenPixels)
{
    setFollowMarks({false, true, false});
    pane(1).zoom().setFactor(0.5, pane(1).scroll().viewCentre());
    pane(2).zoom().setFactor(2.0, pane(2).scroll().viewCentre());
    const QPoint start1 = offset(1);
    const QPoint start2 = offset(2);
    const QPoint start3 = offset(3);
    mouse(1, QEvent::MouseButtonPress, {100, 100}, Qt::ControlModifier);
    // The picture moves under the pointer: the move comes in its new coordinates.
    mouse(1, QEvent::MouseMove, {107, 70}, Qt::ControlModifier);
    // The pointer on by (5, -11) over a picture that moved by (7, -30).
    mouse(1, QEvent::MouseMove, {105, 89}, Qt::ControlModifier);
    mouse(1, QEvent::MouseButtonRelease, {105, 89}, Qt::ControlModifier);
    // The second move is measured from the press point (100, 100) again, because the picture has
    // already followed the first one: (105, 89) adds (5, -11) to (7, -30), which makes (12, -41).
    const QPoint moved(7 + 5, -30 - 11);
    EXPECT_EQ(offset(1) - start1, moved);
    // The same distance on screen is not the same in the pictures: 12 pixels are 24 picture
    // columns at 1/2 and 6 at 2. Moving by picture pixels would let the panes drift apart on
    // screen.
    EXPECT_EQ(offset(2) - start2, moved);
    EXPECT_EQ(offset(3), start3);
    EXPECT_DOUBLE_EQ(zoom(1), 0.5);
    EXPECT_DOUBLE_EQ(zoom(2), 2.0);
}

TEST_F(PaneZoomTest, MoveToCommandsUseTheDisplayedSize)
{
    pane(1).zoom().setFactor(0.25, pane(1).scroll().viewCentre());
    // The expected offsets below are built on 250 by 750; the picture's own 1000 by 3000 would
    // give quite different ones.
    ASSERT_EQ(pane(1).image()->pictureExtent(), QSize(250, 750));
    const int panelWidth = pane(1).panel()->width();
    const int panelHeight = pane(1).panel()->height();
    struct Case {
        CommandCall handler;
        QPoint offset;
    };
    // The rows run in order and each command sets one axis, so the other value is carried over
    // from the row before. The end commands put the picture's end at the middle of the panel: in a
    // panel 600 high, 600 - 750 - 300 = -450, and -450 + 750 = 300. The middle commands put the
    // picture's middle on the panel's far edge.
    const Case cases[] = {
        {{ZORVIK_PANE_COMMAND(moveToEndVertically), 1}, {1, panelHeight - 750 - panelHeight / 2}}, // end, vertically
        {{ZORVIK_PANE_COMMAND(moveToEndHorizontally), 1},
         {panelWidth - 250 - panelWidth / 2, panelHeight - 750 - panelHeight / 2}},
        {{ZORVIK_PANE_COMMAND(moveToMiddleVertically), 1},
         {panelWidth - 250 - panelWidth / 2, panelHeight - 750 / 2}}, // middle
        {{ZORVIK_PANE_COMMAND(moveToMiddleHorizontally), 1}, {panelWidth - 250 / 2, panelHeight - 750 / 2}},
        {{ZORVIK_PANE_COMMAND(moveToStartVertically), 1}, {panelWidth - 250 / 2, 1}}, // start
    };
    pane(1).setOffset({1, 1});
    for (const Case& c : cases) {
        form.run(c.handler);
        EXPECT_EQ(offset(1), c.offset) << c.handler.name;
        EXPECT_DOUBLE_EQ(zoom(1), 0.25) << c.handler.name;
    }
}

TEST_F(PaneZoomTest, HomeAndEndStopAtTheDisplayedEnds)
{
    pane(1).zoom().setFactor(0.125, pane(1).scroll().viewCentre());
    pane(1).setOffset({1, 1});
    press(Qt::Key_End, testing::kCodeEnd);
    const int margin = pane(1).panel()->contentMargin();
    // 375 is 3000 / 8, the displayed height. End brings the picture's last row to the end of the
    // view, wherever the view's height puts that.
    EXPECT_EQ(offset(1).y() + 375, margin + pane(1).scroll().visibleLength(Qt::Vertical));
    press(Qt::Key_Home, testing::kCodeHome);
    EXPECT_EQ(offset(1).y(), margin);
}

TEST_F(PaneZoomTest, ATurnOrAMirrorKeepsTheZoom)
{
    pane(1).zoom().setFactor(0.25, pane(1).scroll().viewCentre());
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
    EXPECT_DOUBLE_EQ(zoom(1), 0.25);
    // The sides change places, 250 by 750 becoming 750 by 250, while the factor stays.
    EXPECT_EQ(pane(1).image()->pictureExtent(), QSize(750, 250));
    EXPECT_EQ(offset(1), QPoint(1, 1));
    pane(1).setOffset({-20, -30});
    form.run({ZORVIK_PANE_COMMAND(mirrorTopBottom), 1});
    EXPECT_DOUBLE_EQ(zoom(1), 0.25);
    EXPECT_EQ(pane(1).image()->pictureExtent(), QSize(750, 250));
    // A turn puts the picture back at its corner, but a mirror keeps the size and so leaves the
    // offset alone.
    EXPECT_EQ(offset(1), QPoint(-20, -30));
}

TEST_F(PaneZoomTest, TheCaptionShowsTheZoomOnlyAwayFromNaturalSize)
{
    const QString natural = pane(1).frame()->caption();
    EXPECT_EQ(natural, QString::fromStdString("Файл-1 : " + pane(1).fileName()));
    struct Case {
        double zoom;
        const char* mark;
    };
    // Percentages have a decimal comma and no needless decimals: 1/64 is 1.5625 %, shown as 1,56.
    // Natural size comes last, so it also shows that a mark already put up goes away again.
    for (const Case& c : {Case{0.125, " [12,5%]"}, Case{3.0, " [300%]"}, Case{1.0 / 64, " [1,56%]"}, Case{1.0, ""}}) {
        pane(1).zoom().setFactor(c.zoom, pane(1).scroll().viewCentre());
        EXPECT_EQ(pane(1).frame()->caption(), natural + QString::fromUtf8(c.mark));
    }
    // A changed picture keeps its mark at the end.
    pane(1).zoom().setFactor(0.5, pane(1).scroll().viewCentre());
    form.run({ZORVIK_PANE_COMMAND(mirrorTopBottom), 1});
    EXPECT_EQ(pane(1).frame()->caption(), natural + QStringLiteral(" [50%] *"));
}

TEST_F(PaneZoomTest, ThePictureAreaReadsOutThePartInViewInPicturePixels)
{
    auto description = [this] {
        return QAccessible::queryAccessibleInterface(pane(1).image())->text(QAccessible::Description).toStdString();
    };
    const int width = pane(1).panel()->width();
    const int height = pane(1).panel()->height();
    auto part = [](int left, int top, int right, int bottom) {
        return "1000 × 3000 точек, показано с точки (" + std::to_string(left) + ", " + std::to_string(top) +
               ") до точки (" + std::to_string(right) + ", " + std::to_string(bottom) + ")";
    };
    // The point to hold is of no account here, since the offset is set right after.
    pane(1).zoom().setFactor(0.25, {0, 0});
    pane(1).setOffset({1, 1});
    // With the picture one pixel down, height - 1 of its pixels show, each worth four rows. The
    // formula holds while the panel is at most 751 pixels high, where (751 - 1) * 4 - 1 = 2999 is
    // the last row.
    EXPECT_EQ(description(), part(0, 0, 999, (height - 1) * 4 - 1));
    pane(1).zoom().setFactor(2.0, {0, 0});
    pane(1).setOffset({-101, -401});
    // A picture pixel cut by the edge counts as shown. Control pixel 101 belongs to column 50 and
    // 401 to row 200. At the far side the + 1 rounds up: in a panel 600 wide the last control
    // pixel is 700, in column 350, and (101 + 600 + 1) / 2 - 1 is 350.
    EXPECT_EQ(description(), part(50, 200, (101 + width + 1) / 2 - 1, (401 + height + 1) / 2 - 1));
}

TEST_F(PaneZoomTest, TheCorrelationLineGivesPictureRowsAtEachPanesZoom)
{
    form.findChild<QAction*>("N116")->trigger();
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
    pane(2).zoom().setFactor(0.5, {0, 0});
    pane(2).setOffset({1, 1});
    pane(3).zoom().setFactor(2.0, {0, 0});
    pane(3).setOffset({1, -99});
    auto status = [this] { return form.findChild<QLabel*>("Label_Correlation")->text().toStdString(); };
    // 101 pixels down each panel: row 100 at 1:1, 200 at a half, 100 again at twice from 99 up.
    hover(pane(1).image(), {20, 100});
    EXPECT_EQ(status(), "Строка — 1: 100, 2: 200, 3: 100; точка в 1: 20, 100");
    hover(pane(2).image(), {10, 50});
    // Now 51 pixels down each panel: row 50 in pane 1, 50 / 0.5 = 100 in pane 2, and (51 + 99) / 2
    // = 75 in pane 3. The point is given in picture pixels too, so control point (10, 50) reads
    // 20, 100.
    EXPECT_EQ(status(), "Строка — 1: 50, 2: 100, 3: 75; точка в 2: 20, 100");
}

class PaneZoomLabelTest : public testing::PaneFormTest {
protected:
    PaneZoomLabelTest() { form.attachDialogs(nullptr, &dialog); }

    // A fresh picture in pane 1 at `zoom`, a label stamped at the control point `at`.
    Raster stampAt(double zoom, QPoint at)
    {
        ImageControl& image = *form.pane(1).image();
        Picture picture;
        // Each call starts from a clean raster, so a label from an earlier call cannot show in the
        // result.
        picture.assign(testing::testRaster(120, 90));
        image.setPicture(std::move(picture));
        form.pane(1).zoom().setFactor(zoom, {0, 0});
        form.pane(1).setOffset({1, 1});
        // Has to be in place before the stamp, which brings up the dialog; the script then types
        // the text as a user would.
        prompts.dialogScript = [](QDialog& shown) {
            shown.findChild<QLineEdit*>(QStringLiteral("Edit_Label"))->setText(QStringLiteral("Ab"));
            return true;
        };
        EXPECT_TRUE(form.stampTextLabel(&image, at.x(), at.y()));
        // Returned by value, as the next call gives the control another picture.
        return *image.picture().raster();
    }

    // Being a member of the derived class, it is built after the base's prompts and form that it
    // takes, and destroyed before them.
    LabelDialog dialog{prompts, &form};
};

TEST_F(PaneZoomLabelTest, ALabelLandsOnThePicturePointUnderTheClickInPicturePixels)
{
    const Raster atNaturalSize = stampAt(1.0, {28, 60});
    // Makes sure that the label changed at least this pixel. If nothing were drawn, the
    // comparisons below would find equal pictures and pass.
    ASSERT_NE(atNaturalSize.pixelColor(29, 58), testing::testRaster(120, 90).pixelColor(29, 58)) << "no label drawn";
    struct Case {
        double zoom;
        QPoint at; // a control point over picture pixel (28, 60)
    };
    // Each point divided by its zoom and rounded down gives (28, 60): 57 / 2 = 28.5 and 121 / 2 =
    // 60.5, 86 / 3 = 28.67 and 182 / 3 = 60.67. Below natural size it comes out even, as with 7 /
    // 0.25 = 28 and 15 / 0.25 = 60.
    for (const Case& c : {Case{2.0, {57, 121}}, Case{3.0, {86, 182}}, Case{0.5, {14, 30}}, Case{0.25, {7, 15}}}) {
        const Raster stamped = stampAt(c.zoom, c.at);
        bool same = true;
        // Compares the 120 pixels of three bytes in each row and stops at the first row that
        // differs. Equal rows mean that the label has the same place and the same size in picture
        // pixels at any of these zooms.
        for (int y = 0; y < stamped.height() && same; ++y)
            same = std::memcmp(stamped.scanLine(y), atNaturalSize.scanLine(y), 3 * 120) == 0;
        EXPECT_TRUE(same) << "zoom " << c.zoom;
    }
}

} // namespace
} // namespace zorvik
