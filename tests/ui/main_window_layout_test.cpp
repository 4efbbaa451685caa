// The window's controls at their first sizes, the two layout commands and the splitter rules.

#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

// Checks pane and splitter geometry in pixels on a shown window, sending mouse events straight to
// the splitter bars for the drags. The numbers rest on one sum: along the axis, frame 1,
// Splitter2, frame 2, Splitter1 and frame 3 fill the stack, at first 181 + 3 + 183 + 3 + 128 =
// 498. Panes 1 and 2 carry their own sizes and pane 3 takes what is left, so changing one first
// size shifts the expectations of several tests.
class MainWindowLayoutTest : public testing::PaneFormTest {
protected:
    void SetUp() override
    {
        form.show();
        // Finishes the layout work that show() posts, so that the tests read settled geometry.
        QApplication::processEvents();
    }

    QRect frame(int number) { return form.pane(number).frame()->geometry(); }
    QWidget* widget(const char* name) { return form.findChild<QWidget*>(name); }

    // Drags a splitter by `distance` pixels along its axis, in several moves, and releases it.
    void dragSplitter(const char* name, int distance, bool release = true)
    {
        QWidget* bar = widget(name);
        const bool stacked = form.paneStack().orientation() == Qt::Vertical;
        // Global points are fixed before the first event, so the path would stay the same even if
        // the bar moved under the pointer.
        const QPointF start = bar->mapToGlobal(QPointF(1, 1));
        // Halved as a double, so an odd distance stays exact: 41 makes two steps of 20.5.
        const QPointF step = stacked ? QPointF(0, distance / 2.0) : QPointF(distance / 2.0, 0);
        send(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(bar, QEvent::MouseMove, start + step, Qt::LeftButton);
        send(bar, QEvent::MouseMove, start + 2 * step, Qt::LeftButton);
        // Without the release the drag stays in progress and the caller has to end it.
        if (release)
            send(bar, QEvent::MouseButtonRelease, start + 2 * step, Qt::NoButton);
    }
    // The local position is derived from the global one for the target. `buttons` is the state
    // after the event: the left button on a press or move, none on a release.
    static void send(QWidget* target, QEvent::Type type, QPointF global, Qt::MouseButtons buttons)
    {
        // Qt gives a move no causing button; the held one shows only in `buttons`.
        QMouseEvent event(type, target->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(MainWindowLayoutTest, ControlsHaveTheirFirstSizes)
{
    EXPECT_EQ(form.windowTitle().toStdString(), "Синхронный просмотр JPG-файлов");
    EXPECT_EQ(form.centralWidget()->size(), QSize(772, 534));
    EXPECT_EQ(widget("Panel1")->height(), 24);
    EXPECT_EQ(form.paneStack().size(), QSize(760, 498));
    EXPECT_EQ(frame(1), QRect(0, 0, 760, 181));
    EXPECT_EQ(widget("Splitter2")->geometry(), QRect(0, 181, 760, 3));
    EXPECT_EQ(frame(2), QRect(0, 184, 760, 183));
    EXPECT_EQ(widget("Splitter1")->geometry(), QRect(0, 367, 760, 3));
    EXPECT_EQ(frame(3), QRect(0, 370, 760, 128));
    // A panel is 4 pixels narrower and 17 lower than its frame: 760 x 181 leaves 756 x 164.
    const QSize panels[] = {{756, 164}, {756, 166}, {756, 111}};
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(form.pane(number).panel()->size(), panels[number - 1]);
        EXPECT_EQ(form.pane(number).image()->pos(), QPoint(1, 1));
        EXPECT_EQ(form.pane(number).image()->parentWidget(), form.pane(number).panel());
    }
    EXPECT_EQ(form.pane(1).frame()->caption().toStdString(), "Файл1 : ");
    EXPECT_EQ(form.pane(2).frame()->caption().toStdString(), "Файл2:");
    EXPECT_EQ(form.pane(3).frame()->caption().toStdString(), "Файл3:");
    EXPECT_EQ(form.findChild<QLabel*>("Label_DateTime")->text().toStdString(), "...");
    EXPECT_TRUE(form.timer().isActive());
    EXPECT_EQ(form.timer().interval(), 100);
}

TEST_F(MainWindowLayoutTest, SideBySideAndBackKeepsPaneSizes)
{
    form.arrangePanesSideBySide();
    EXPECT_EQ(frame(1), QRect(0, 0, 181, 498));
    EXPECT_EQ(widget("Splitter2")->geometry(), QRect(181, 0, 3, 498));
    EXPECT_EQ(frame(2), QRect(184, 0, 183, 498));
    EXPECT_EQ(widget("Splitter1")->geometry(), QRect(367, 0, 3, 498));
    // Pane 3 does not keep its 128 pixels as a width; it gets the remainder, 760 - 181 - 183 - 2 *
    // 3 = 390.
    EXPECT_EQ(frame(3), QRect(370, 0, 390, 498));
    EXPECT_EQ(widget("Splitter1")->cursor().shape(), Qt::SplitHCursor);

    form.arrangePanesStacked();
    EXPECT_EQ(frame(1), QRect(0, 0, 760, 181));
    EXPECT_EQ(frame(2), QRect(0, 184, 760, 183));
    EXPECT_EQ(frame(3), QRect(0, 370, 760, 128));
    EXPECT_EQ(widget("Splitter2")->cursor().shape(), Qt::SplitVCursor);
}

TEST_F(MainWindowLayoutTest, ChoosingTheCurrentLayoutChangesNothing)
{
    for (auto command : {&MainWindow::arrangePanesStacked, &MainWindow::arrangePanesSideBySide}) {
        (form.*command)();
        // The first call brings the window into the layout; the second, which asks for the layout
        // already in force, is the one under test.
        const QRect before[] = {frame(1), frame(2), frame(3)};
        (form.*command)();
        EXPECT_EQ(frame(1), before[0]);
        EXPECT_EQ(frame(2), before[1]);
        EXPECT_EQ(frame(3), before[2]);
    }
}

TEST_F(MainWindowLayoutTest, DraggedHeightBecomesWidthAndPicturesKeepTheirOffsets)
{
    dragSplitter("Splitter2", 40);
    EXPECT_EQ(frame(1).height(), 221);
    form.pane(2).image()->move(-40, 25);
    form.arrangePanesSideBySide();
    EXPECT_EQ(frame(1).width(), 221);
    EXPECT_EQ(frame(2).width(), 183);
    // The offset was moved away from the initial (1, 1), so a layout change that put pictures back
    // to their start would fail here.
    EXPECT_EQ(form.pane(2).image()->pos(), QPoint(-40, 25));
    EXPECT_EQ(form.pane(1).frame()->caption().toStdString(), "Файл1 : ");
}

TEST_F(MainWindowLayoutTest, SplitterAppliesTheSizeOnReleaseAndShowsALineMeanwhile)
{
    dragSplitter("Splitter1", -50, false);
    EXPECT_EQ(frame(2).height(), 183);
    const QWidget* line = nullptr;
    // The line is recognised by place and shape. Only direct children are searched, so y counts
    // from the top of the stack, and the splitter itself is left out so that it cannot pass for
    // the line.
    for (QWidget* child : form.paneStack().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->y() == 367 - 50 && child->height() == 3 && child != widget("Splitter1"))
            line = child;
    EXPECT_NE(line, nullptr);
    // The bar still lies at its old place, so local y = -49 is 50 pixels above the press at y = 1,
    // the same point as the last move.
    send(widget("Splitter1"), QEvent::MouseButtonRelease, widget("Splitter1")->mapToGlobal(QPointF(1, -49)),
         Qt::NoButton);
    EXPECT_EQ(frame(2).height(), 133);
    EXPECT_EQ(frame(3).height(), 178);
}

TEST_F(MainWindowLayoutTest, SplitterRules)
{
    struct Case {
        const char* splitter;
        int distance;
        int pane; // the pane the splitter resizes
        int expected;
    };
    // A drag of -400 asks for 181 - 400 = -219 and closes the pane too, instead of leaving a
    // negative size. Growth is limited to the 98 pixels that pane 3 has above its 30, which gives
    // 279 for pane 1 and 281 for pane 2.
    const Case cases[] = {
        {"Splitter2", -150, 1, 31}, // 31 stays
        {"Splitter2", -151, 1, 0},  // 30 or less closes it
        {"Splitter2", -400, 1, 0},
        {"Splitter2", 90, 1, 181 + 90},
        {"Splitter2", 500, 1, 181 + 128 - 30}, // the last pane keeps 30
        {"Splitter1", 200, 2, 183 + 128 - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.splitter) + " " + std::to_string(c.distance));
        // The expected sizes count from the first ones, so each case needs a new window. Its bar
        // is looked up in `fresh`, because widget() searches `form`.
        MainWindow fresh(prompts, directory.withSlash());
        fresh.show();
        QApplication::processEvents();
        QWidget* bar = fresh.findChild<QWidget*>(c.splitter);
        const QPointF start = bar->mapToGlobal(QPointF(1, 1));
        send(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(bar, QEvent::MouseMove, start + QPointF(0, c.distance), Qt::LeftButton);
        send(bar, QEvent::MouseButtonRelease, start + QPointF(0, c.distance), Qt::NoButton);
        EXPECT_EQ(fresh.pane(c.pane).frame()->height(), c.expected);
        EXPECT_GE(fresh.pane(3).frame()->height(), 30);
    }
}

TEST_F(MainWindowLayoutTest, ResizingTheWindowChangesOnlyTheLastPane)
{
    form.resize(form.width() + 100, form.height() + 60);
    QApplication::processEvents();
    EXPECT_EQ(frame(1).size(), QSize(860, 181));
    EXPECT_EQ(frame(2).size(), QSize(860, 183));
    EXPECT_EQ(frame(3).size(), QSize(860, 188));
    form.arrangePanesSideBySide();
    form.resize(form.width() - 200, form.height());
    QApplication::processEvents();
    EXPECT_EQ(frame(1).width(), 181);
    EXPECT_EQ(frame(2).width(), 183);
    // The stack is now 760 + 100 - 200 = 660 wide, which leaves pane 3 with 290.
    EXPECT_EQ(frame(3).width(), 660 - 181 - 183 - 6);
}

} // namespace
} // namespace zorvik
