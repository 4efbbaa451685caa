// Moving pictures by the wheel and the keys, alone and in step with Ctrl, within their bounds.
// Three 1000 x 3000 strips in the stacked panes: their views inside the bevel are 754 pixels
// wide and 162, 164 and 109 pixels high.

#include "widgets/pane_stack.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/main_window/pane_navigator.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace zorvik {
namespace {

using testing::NavigationFormTest;

constexpr QPoint kMiddle(-100, -1000); // well inside every bound
constexpr bool kAllMarks[3] = {true, true, true};

class PaneNavigationTest : public NavigationFormTest {
protected:
    void placeAll(QPoint at)
    {
        for (int pane = 1; pane <= 3; ++pane)
            form.pane(pane).setOffset(at);
    }
};

struct WheelCase {
    const char* what;
    int pane;
    bool overPanel; // the panel around the picture rather than the picture
    QPoint angle;
    QPoint pixels;
    Qt::KeyboardModifiers modifiers;
    bool marks[3];
    QPoint expected[3];
};

TEST_F(PaneNavigationTest, WheelMovesThePaneUnderThePointer)
{
    const WheelCase cases[] = {
        {"notch down: 60 pixels", 2, false, {0, -120}, {}, {}, {true, true, true}, {kMiddle, {-100, -1060}, kMiddle}},
        {"notch up", 2, false, {0, 120}, {}, {}, {true, true, true}, {kMiddle, {-100, -940}, kMiddle}},
        {"a 109-pixel view takes half of it, not 60",
         3,
         false,
         {0, -120},
         {},
         {},
         {true, true, true},
         {kMiddle, kMiddle, {-100, -1054}}},
        {"Shift turns it sideways; half a notch of a 754-pixel view",
         1,
         false,
         {0, -60},
         {},
         Qt::ShiftModifier,
         {true, true, true},
         {{-194, -1000}, kMiddle, kMiddle}},
        {"a touchpad scrolls by its pixels",
         1,
         false,
         {0, -120},
         {0, -7},
         {},
         {true, true, true},
         {{-100, -1007}, kMiddle, kMiddle}},
        {"over the panel beside the picture",
         2,
         true,
         {0, -120},
         {},
         {},
         {true, true, true},
         {kMiddle, {-100, -1060}, kMiddle}},
        {"Ctrl: every marked pane follows",
         2,
         false,
         {0, -120},
         {},
         Qt::ControlModifier,
         {true, true, true},
         {{-100, -1060}, {-100, -1060}, {-100, -1060}}},
        {"Ctrl: the pane's own mark plays no part",
         2,
         false,
         {0, -120},
         {},
         Qt::ControlModifier,
         {false, false, false},
         {kMiddle, {-100, -1060}, kMiddle}},
        {"Ctrl: followers take the step of the pane under the pointer",
         3,
         false,
         {0, -120},
         {},
         Qt::ControlModifier,
         {true, false, false},
         {{-100, -1054}, kMiddle, {-100, -1054}}},
        {"Ctrl+Shift: in step sideways",
         1,
         false,
         {0, 60},
         {},
         Qt::ControlModifier | Qt::ShiftModifier,
         {true, false, true},
         {{-6, -1000}, kMiddle, {-6, -1000}}},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        placeAll(kMiddle);
        setFollowMarks(c.marks);
        QWidget* target = c.overPanel ? static_cast<QWidget*>(form.pane(c.pane).panel()) : form.pane(c.pane).image();
        wheel(target, c.angle, c.modifiers, c.pixels, c.overPanel ? QPoint(3, 3) : QPoint(40, 40));
        for (int pane = 1; pane <= 3; ++pane)
            EXPECT_EQ(offset(pane), c.expected[pane - 1]) << "pane " << pane;
    }
}

TEST_F(PaneNavigationTest, WheelStopsAtTheBoundsAndBringsNothingFurtherOut)
{
    // At the start the first row is at the top: up does nothing.
    wheelOverPicture(1, {0, 120});
    EXPECT_EQ(offset(1), QPoint(1, 1));

    // Pane 1 at its end, pane 3 ten pixels short of its own: a Ctrl-notch in pane 2 moves pane 2
    // the whole notch, pane 3 the ten pixels and pane 1 not at all.
    form.pane(1).setOffset({1, 1 + 162 - 3000});
    form.pane(2).setOffset({1, -1000});
    form.pane(3).setOffset({1, 1 + 109 - 3000 + 10});
    wheelOverPicture(2, {0, -120}, Qt::ControlModifier);
    EXPECT_EQ(offset(1), QPoint(1, 1 + 162 - 3000));
    EXPECT_EQ(offset(2), QPoint(1, -1060));
    EXPECT_EQ(offset(3), QPoint(1, 1 + 109 - 3000));

    // A picture dragged beyond a bound may come back, but goes no further.
    form.pane(1).setOffset({1, 50});
    wheelOverPicture(1, {0, 120});
    EXPECT_EQ(offset(1), QPoint(1, 50));
    wheelOverPicture(1, {0, -120});
    EXPECT_EQ(offset(1), QPoint(1, -10));
    form.pane(1).setOffset({1, -2900});
    wheelOverPicture(1, {0, -120});
    EXPECT_EQ(offset(1), QPoint(1, -2900));
    wheelOverPicture(1, {0, 120});
    EXPECT_EQ(offset(1), QPoint(1, -2840));

    // Sideways a 1000-pixel strip in a 754-pixel view has 246 pixels of play.
    form.pane(1).setOffset({1, 1});
    for (int notch = 0; notch < 3; ++notch)
        wheelOverPicture(1, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(offset(1), QPoint(1 + 754 - 1000, 1));
}

TEST_F(PaneNavigationTest, EndLeavesTheLastRowAtTheBottomAndAlignedStripsAligned)
{
    // The panes' views differ in height, so their ends differ; Ctrl+End in pane 2 takes the
    // others by the same amount and keeps the three aligned.
    setFollowMarks(kAllMarks);
    pointerEnters(2);
    press(Qt::Key_End, testing::kCodeEnd, Qt::ControlModifier);
    const int end2 = 1 + 164 - 3000;
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(offset(pane), QPoint(1, end2)) << pane;
    // Already at its end, pane 2 holds the others where they are.
    press(Qt::Key_PageDown, testing::kCodePageDown, Qt::ControlModifier);
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(offset(pane), QPoint(1, end2)) << pane;
    press(Qt::Key_Home, testing::kCodeHome, Qt::ControlModifier);
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(offset(pane), QPoint(1, 1)) << pane;
    // Without Ctrl only the active pane goes to its end.
    pointerLeaves(2);
    press(Qt::Key_End, testing::kCodeEnd);
    EXPECT_EQ(offset(1), QPoint(1, 1 + 162 - 3000));
    EXPECT_EQ(offset(2), QPoint(1, 1));
}

struct KeyCase {
    const char* what;
    int key;
    quint32 scanCode; // 0: a synthesised event without key code
    Qt::KeyboardModifiers modifiers;
    QPoint step; // of the active pane, pane 1 here
    bool followersMove;
};

TEST_F(PaneNavigationTest, KeysMoveTheActivePaneAndCtrlTakesTheMarkedOnes)
{
    const KeyCase cases[] = {
        {"Down", Qt::Key_Down, testing::kCodeDown, {}, {0, -20}, false},
        {"Up", Qt::Key_Up, testing::kCodeUp, {}, {0, 20}, false},
        {"Left", Qt::Key_Left, testing::kCodeLeft, {}, {20, 0}, false},
        {"Right", Qt::Key_Right, testing::kCodeRight, {}, {-20, 0}, false},
        {"PageDown: 162 less a tenth", Qt::Key_PageDown, testing::kCodePageDown, {}, {0, -146}, false},
        {"PageUp", Qt::Key_PageUp, testing::kCodePageUp, {}, {0, 146}, false},
        {"Home", Qt::Key_Home, testing::kCodeHome, {}, {0, 1001}, false},
        {"End", Qt::Key_End, testing::kCodeEnd, {}, {0, 1 + 162 - 3000 + 1000}, false},
        {"Ctrl+Down", Qt::Key_Down, testing::kCodeDown, Qt::ControlModifier, {0, -20}, true},
        {"Ctrl+PageDown", Qt::Key_PageDown, testing::kCodePageDown, Qt::ControlModifier, {0, -146}, true},
        {"Ctrl+Left", Qt::Key_Left, testing::kCodeLeft, Qt::ControlModifier, {20, 0}, true},
        {"Down without key code", Qt::Key_Down, 0, {}, {0, -20}, false},
        {"Ctrl+PageUp without key code", Qt::Key_PageUp, 0, Qt::ControlModifier, {0, 146}, true},
        {"keypad Down moves nothing", Qt::Key_Down, 88, Qt::KeypadModifier, {0, 0}, false},
        {"Shift+Down moves nothing", Qt::Key_Down, testing::kCodeDown, Qt::ShiftModifier, {0, 0}, false},
    };
    std::vector<std::string> commands;
    form.setCommandObserver([&](const char* command, int) { commands.push_back(command); });
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        placeAll(kMiddle);
        setFollowMarks({false, true, true});
        press(c.key, c.scanCode, c.modifiers);
        EXPECT_EQ(offset(1), kMiddle + c.step);
        for (int pane = 2; pane <= 3; ++pane)
            EXPECT_EQ(offset(pane), c.followersMove ? kMiddle + c.step : kMiddle) << "pane " << pane;
    }
    // None of them is a menu command's shortcut.
    EXPECT_TRUE(commands.empty());
}

TEST_F(PaneNavigationTest, TheActivePaneIsTheOneUnderThePointerElseTheOneLastClicked)
{
    placeAll(kMiddle);
    pointerEnters(3);
    press(Qt::Key_Down, testing::kCodeDown);
    EXPECT_EQ(offset(3), kMiddle + QPoint(0, -20));
    pointerLeaves(3);
    press(Qt::Key_Down, testing::kCodeDown); // nobody clicked yet: pane 1
    EXPECT_EQ(offset(1), kMiddle + QPoint(0, -20));
    click(form.pane(2).image(), {30, 30});
    press(Qt::Key_PageDown, testing::kCodePageDown);
    EXPECT_EQ(offset(2), kMiddle + QPoint(0, -148));
    // The pointer over a pane wins over the last click, and leaving hands back to the click.
    pointerEnters(1);
    press(Qt::Key_Up, testing::kCodeUp);
    EXPECT_EQ(offset(1), kMiddle + QPoint(0, 0));
    pointerLeaves(1);
    press(Qt::Key_Up, testing::kCodeUp);
    EXPECT_EQ(offset(2), kMiddle + QPoint(0, -128));
    EXPECT_EQ(offset(3), kMiddle + QPoint(0, -20));
}

TEST_F(PaneNavigationTest, DraggingKeepsItsFreedomBeyondTheBounds)
{
    ImageControl* image = form.pane(1).image();
    auto send = [image](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), image->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(image, &event);
    };
    send(QEvent::MouseButtonPress, {10, 10});
    send(QEvent::MouseMove, {50, 90});
    send(QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(offset(1), QPoint(41, 81));
    EXPECT_EQ(offset(2), QPoint(41, 81));
    EXPECT_EQ(offset(3), QPoint(41, 81));
}

// A key as the toolkit delivers it: to the control that has the focus, else to the window.
void pressWhereTheFocusIs(QWidget& window, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// A splitter keeps the arrow and page keys only while Tab has brought the focus to it: a drag
// leaves them with the pictures, and a click on a pane or the pointer moving onto one takes them
// back. The mouse events are the toolkit's own, which hand out the focus by the controls' rules.
TEST_F(PaneNavigationTest, ASplitterKeepsTheKeysOnlyWhileTabHasFocusedIt)
{
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    QWidget* bar = form.findChild<QWidget*>("Splitter2");
    auto tab = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        ASSERT_EQ(QApplication::focusWidget(), form.findChild<QWidget*>("Splitter2"));
    };
    struct Case {
        const char* what;
        std::function<void()> handle;
    };
    const Case cases[] = {
        {"a drag of the splitter",
         [&] {
             QTest::mousePress(bar, Qt::LeftButton, {}, {40, 1});
             QTest::mouseMove(bar, {40, 21});
             QTest::mouseRelease(bar, Qt::LeftButton, {}, {40, 21});
         }},
        {"Tab, then a drag of the splitter and a click on the picture",
         [&] {
             tab();
             QTest::mousePress(bar, Qt::LeftButton, {}, {40, 1});
             QTest::mouseRelease(bar, Qt::LeftButton, {}, {40, 21});
             QTest::mouseClick(form.pane(1).image(), Qt::LeftButton, {}, {30, 30});
         }},
        {"Tab, then the pointer onto a pane",
         [&] {
             tab();
             pointerEnters(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeAll(kMiddle);
        c.handle();
        const int paneHeight = form.pane(1).frame()->height();
        pressWhereTheFocusIs(form, Qt::Key_PageDown);
        pressWhereTheFocusIs(form, Qt::Key_Down);
        EXPECT_EQ(form.pane(1).frame()->height(), paneHeight);
        EXPECT_EQ(offset(1),
                  kMiddle - QPoint(0, pageStep(form.pane(1).scroll().visibleLength(Qt::Vertical)) + kArrowStep));
        pointerLeaves(1);
    }
    // Brought by Tab and left alone, the splitter moves by the keys.
    tab();
    const int paneHeight = form.pane(1).frame()->height();
    pressWhereTheFocusIs(form, Qt::Key_Down);
    EXPECT_EQ(form.pane(1).frame()->height(), paneHeight + SplitterBar::kKeyStep);
}

} // namespace
} // namespace zorvik
