// Dragging pictures, synchronous movement with Ctrl, the synchronous-movement flags and the
// move-to commands.

#include "tests/common/picture_files.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

// Checks where the three pictures end up after synthetic mouse drags, toggled follow marks and
// move-to commands, by comparing their offsets with precomputed values. SetUp shows the window and
// puts the pictures at (1, 1); drag() builds on mouse() to turn a list of steps into a press,
// moves and a release, while the move-to tests go through form.run() instead. The drag arithmetic
// relies on start_ agreeing with the offsets from SetUp, so a test that drags repeatedly has to
// reset the pictures in between.
class PaneMotionTest : public testing::PaneFormTest {
protected:
    // The offsets come last, after the pending show and layout events have run, so they overwrite
    // any position those events gave the pictures.
    void SetUp() override
    {
        form.show();
        QApplication::processEvents();
        for (int pane = 1; pane <= 3; ++pane)
            form.pane(pane).image()->setOffset({1, 1});
    }

    // Real mouse events on the picture of a pane, at a point of the picture.
    void mouse(int pane, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        ImageControl* image = form.pane(pane).image();
        // Qt reports the buttons still down after the event: a release leaves none, while a move
        // names no button of its own yet still carries the held one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), image->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        // sendEvent delivers synchronously, so the event may live on the stack and the offset can
        // be read as soon as this returns.
        QApplication::sendEvent(image, &event);
    }
    // A left drag in pane from (10, 10) by the given steps, with Ctrl held on the moves listed.
    void drag(int pane, const std::vector<std::pair<QPoint, bool>>& steps)
    {
        mouse(pane, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
        QPoint pointer(10, 10); // in the picture's coordinates when the drag began
        for (const auto& [step, ctrl] : steps) {
            pointer += step;
            // The picture has moved since: the event comes in its present coordinates.
            const QPoint local = pointer - (form.pane(pane).image()->offset() - start_[pane - 1]);
            mouse(pane, QEvent::MouseMove, local, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        }
        // The release point is not converted to present coordinates; the expected offsets are the
        // sum of the moves alone.
        mouse(pane, QEvent::MouseButtonRelease, pointer, Qt::LeftButton);
    }
    QPoint offset(int pane) { return form.pane(pane).image()->offset(); }
    void setFollows(int pane, bool on) { form.paneSync().setFollows(pane, on); }

    // Has to match the offset set in SetUp: drag() subtracts it to learn how far the picture has
    // travelled since the press.
    const QPoint start_[3] = {{1, 1}, {1, 1}, {1, 1}};
};

TEST_F(PaneMotionTest, DragWithoutCtrlMovesOnlyTheDraggedPicture)
{
    drag(2, {{{5, 7}, false}, {{-20, 3}, false}});
    EXPECT_EQ(offset(2), QPoint(1 - 15, 1 + 10));
    EXPECT_EQ(offset(1), QPoint(1, 1));
    EXPECT_EQ(offset(3), QPoint(1, 1));
    EXPECT_FALSE(form.dragging());
}

TEST_F(PaneMotionTest, CtrlDragMovesTheFollowersWhoseFlagIsSet)
{
    struct Case {
        int dragged;
        bool flags[3];
        bool moved[3];
    };
    const Case cases[] = {
        {1, {false, true, true}, {true, true, true}}, // the dragged pane's own flag plays no part
        {1, {true, false, false}, {true, false, false}},
        {3, {true, false, true}, {true, false, true}},
        {2, {false, false, true}, {false, true, true}},
    };
    for (const Case& c : cases) {
        // Puts the pictures back at (1, 1), which both drag() and the expected values assume; the
        // flags are set anew for all three panes.
        SetUp();
        for (int pane = 1; pane <= 3; ++pane)
            setFollows(pane, c.flags[pane - 1]);
        drag(c.dragged, {{{30, -12}, true}, {{4, 4}, true}});
        // The steps add up to (34, -8), so a picture that moved goes from (1, 1) to (35, -7).
        for (int pane = 1; pane <= 3; ++pane)
            EXPECT_EQ(offset(pane), c.moved[pane - 1] ? QPoint(35, -7) : QPoint(1, 1))
                << "dragged " << c.dragged << ", pane " << pane;
    }
}

TEST_F(PaneMotionTest, CtrlCountsAtEachMove)
{
    // Only the middle step reaches the followers: pane 1 gathers (15, 15) from all three, panes 2
    // and 3 just (0, 10).
    drag(1, {{{10, 0}, false}, {{0, 10}, true}, {{5, 5}, false}});
    EXPECT_EQ(offset(1), QPoint(16, 16));
    EXPECT_EQ(offset(2), QPoint(1, 11));
    EXPECT_EQ(offset(3), QPoint(1, 11));
}

TEST_F(PaneMotionTest, RightButtonEndsADrag)
{
    mouse(1, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(1, QEvent::MouseMove, {15, 10}, Qt::LeftButton);
    mouse(1, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    EXPECT_FALSE(form.dragging());
    // This move still reports the left button as held, so the picture stays at (6, 1) only if the
    // right press really ended the drag.
    mouse(1, QEvent::MouseMove, {40, 40}, Qt::LeftButton);
    EXPECT_EQ(offset(1), QPoint(6, 1));
}

TEST_F(PaneMotionTest, FollowMarkTogglesKeepMenuAndPopupInStep)
{
    form.findChild<QAction*>("MenuItem6")->trigger();
    EXPECT_FALSE(form.pane(2).followItem()->isChecked());
    EXPECT_FALSE(form.pane(2).followPopupItem()->isChecked());
    // A second action bound to the same mark of pane 2: it sets again what MenuItem6 cleared.
    form.findChild<QAction*>("N23")->trigger();
    EXPECT_TRUE(form.pane(2).followItem()->isChecked());
    EXPECT_TRUE(form.pane(2).followPopupItem()->isChecked());
    form.findChild<QAction*>("N25")->trigger();
    EXPECT_FALSE(form.pane(3).followPopupItem()->isChecked());
    EXPECT_TRUE(form.pane(1).followItem()->isChecked());
}

TEST_F(PaneMotionTest, MoveToCommandsPlaceThePicture)
{
    struct Case {
        int panelWidth;
        int pictureWidth; // 0 for an empty pane
        CommandCall command;
        int left;
    };
    // End gives panel - picture - panel / 2, as in 756 - 2000 - 378 = -1622; middle gives panel -
    // picture / 2. The odd sizes pin the integer halves: 757 - 1001 - 378 = -622 and 757 - 500 =
    // 257. An empty pane counts as width 0.
    const Case cases[] = {
        {756, 2000, {ZORVIK_PANE_COMMAND(moveToEndHorizontally), 1}, -1622},
        {756, 2000, {ZORVIK_PANE_COMMAND(moveToMiddleHorizontally), 1}, -244},
        {757, 1001, {ZORVIK_PANE_COMMAND(moveToEndHorizontally), 1}, -622},
        {757, 1001, {ZORVIK_PANE_COMMAND(moveToMiddleHorizontally), 1}, 257},
        {756, 0, {ZORVIK_PANE_COMMAND(moveToEndHorizontally), 1}, 378},
        {756, 0, {ZORVIK_PANE_COMMAND(moveToMiddleHorizontally), 1}, 756},
        {756, 2000, {ZORVIK_PANE_COMMAND(moveToStartHorizontally), 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command.name) + " " + std::to_string(c.pictureWidth));
        // Widens or narrows the window by what the panel lacks; the assertion below confirms that
        // the panel took up the whole difference.
        form.resize(form.width() + c.panelWidth - form.pane(1).panel()->width(), form.height());
        QApplication::processEvents();
        ASSERT_EQ(form.pane(1).panel()->width(), c.panelWidth);
        Picture picture;
        if (c.pictureWidth)
            picture.assign(testing::testRaster(c.pictureWidth, 10));
        form.pane(1).image()->setPicture(std::move(picture));
        // Differs from the start position on both axes, so a move to the start shows, and the
        // untouched -4 proves that horizontal commands leave the vertical offset alone.
        form.pane(1).image()->setOffset({-3, -4});
        form.run(c.command);
        EXPECT_EQ(offset(1), QPoint(c.left, -4));
        EXPECT_EQ(offset(2), QPoint(1, 1));
    }
}

TEST_F(PaneMotionTest, VerticalMoveToUsesPanelAndPictureHeights)
{
    form.pane(2).image()->setPicture([] {
        Picture picture;
        picture.assign(testing::testRaster(10, 1000));
        return picture;
    }());
    // Read from the live layout rather than fixed; a height of 164, for example, would give 164 -
    // 1000 - 82 = -918 for the end and -336 for the middle.
    const int panelHeight = form.pane(2).panel()->height();
    form.run({ZORVIK_PANE_COMMAND(moveToEndVertically), 2});
    EXPECT_EQ(offset(2).y(), panelHeight - 1000 - panelHeight / 2);
    form.run({ZORVIK_PANE_COMMAND(moveToMiddleVertically), 2});
    EXPECT_EQ(offset(2).y(), panelHeight - 500);
    form.run({ZORVIK_PANE_COMMAND(moveToStartVertically), 2});
    EXPECT_EQ(offset(2), QPoint(1, 1));
}

} // namespace
} // namespace zorvik
