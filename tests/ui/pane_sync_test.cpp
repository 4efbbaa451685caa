// Panes in step through the real main window: for every way of moving, zooming or lining up a
// picture, which panes go along with the one the user works on, and the marks that show it.

#include "tests/common/case_names.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/main_window/depth_commands.h"
#include "ui/main_window/pane_sync.h"

#include <QAction>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <array>

namespace zorvik {
namespace {

using testing::kCodeDown;

// A table row names a leader, an input and the follow marks. The test sets the marks, notes the
// offset and zoom of the three panes, lets give() make the input, and reads them again to see
// which panes changed. give() clicks the leader first, because a key press and the depth commands
// name no pane and so depend on which one was used last. A separate test without a table checks
// that the menu marks mirror what paneSync() holds and are not what decides who follows.
enum class Input { Drag, Wheel, Key, ZoomWheel, AlignByDepth, GoToDepth };

// Panes are numbered from 1 and the arrays from 0, so pane n is entry n - 1. The leader's own
// entry in follows plays no part: leader 2 with follows {true, false, true} still changes on a
// Ctrl drag.
struct SyncCase {
    const char* what;
    Input input;
    int leader;
    bool ctrl;
    std::array<bool, 3> follows;
    std::array<bool, 3> changed; // whether each pane's offset or zoom changes
};

// GoogleTest finds this overload through the argument's type and prints the sentence in place of
// the struct's raw bytes.
void PrintTo(const SyncCase& c, std::ostream* out)
{
    *out << c.what;
}

// Three strips side by side with depth scales at different rows per metre, so that aligning
// changes every follower's zoom and going to a depth moves every strip.
class PaneSyncTest : public testing::NavigationFormTest, public ::testing::WithParamInterface<SyncCase> {
protected:
    void SetUp() override
    {
        NavigationFormTest::SetUp();
        form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
        // Layout changes are finished by queued events, so they run here, before a test reads an
        // offset or sends a mouse event.
        QApplication::processEvents();
        const double rowsPerMetre[] = {100, 37, 60};
        for (int pane = 1; pane <= 3; ++pane)
            form.pane(pane).depth().setScale(DepthScale::fromRowsPerMetre(0, 1000, rowsPerMetre[pane - 1]),
                                             directory.file("strip" + std::to_string(pane) + ".bmp"), kStripHeight);
    }

    void mouse(int pane, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
    {
        ImageControl* image = form.pane(pane).image();
        // Qt's convention for the two arguments: a move has no button of its own but the left one
        // is held, while a release names the left button and holds none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The global position is worked out at the time of each call, so it stays right after an
        // earlier move has shifted the picture. sendEvent delivers at once and takes no ownership,
        // which is why the event can live on the stack.
        QMouseEvent event(type, QPointF(at), image->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(image, &event);
    }

    void give(const SyncCase& c)
    {
        const Qt::KeyboardModifiers ctrl = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
        // The leader is the pane last clicked, the pointer over none.
        click(form.pane(c.leader).image(), {5, 5});
        switch (c.input) {
            case Input::Drag:
                mouse(c.leader, QEvent::MouseButtonPress, {10, 10}, ctrl);
                // The pointer goes 30 pixels straight down, so only the vertical offset has a
                // reason to change.
                mouse(c.leader, QEvent::MouseMove, {10, 40}, ctrl);
                mouse(c.leader, QEvent::MouseButtonRelease, {10, 40}, ctrl);
                break;
            case Input::Wheel:
                wheelOverPicture(c.leader, {0, -120}, ctrl);
                break;
            case Input::Key:
                press(Qt::Key_Down, kCodeDown, ctrl);
                break;
            case Input::ZoomWheel:
                // Alt turns the wheel from moving to zooming; Ctrl is added on top of it only for
                // the rows that take followers along.
                wheelOverPicture(c.leader, {0, 120}, ctrl | Qt::AltModifier);
                break;
            case Input::AlignByDepth:
                form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
                break;
            case Input::GoToDepth:
                // The answer has to be waiting before the command runs and asks for it. Going by
                // the scales in SetUp, 12.5 m past 1000 is 1250, 462.5 and 750 rows in panes 1, 2
                // and 3.
                prompts.textAnswers = {QString("1012,5")};
                form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
                break;
        }
    }
};

TEST_P(PaneSyncTest, TheFollowersAndOnlyTheyGoAlong)
{
    const SyncCase& c = GetParam();
    for (int pane = 1; pane <= 3; ++pane)
        setFollows(pane, c.follows[pane - 1]);
    struct State {
        QPoint offset;
        double zoom;
    };
    std::array<State, 3> before;
    // Read before give(), so the click that picks the leader falls inside the measured span and
    // must itself leave offset and zoom alone.
    for (int pane = 1; pane <= 3; ++pane)
        before[pane - 1] = {form.pane(pane).offset(), form.pane(pane).zoom().factor()};
    give(c);
    for (int pane = 1; pane <= 3; ++pane) {
        // Exact comparison is meant, for the zoom too: a pane that stays out of it keeps the very
        // same value. Either difference counts, since aligning changes zooms while a drag changes
        // offsets.
        const bool changed = form.pane(pane).offset() != before[pane - 1].offset ||
                             form.pane(pane).zoom().factor() != before[pane - 1].zoom;
        EXPECT_EQ(changed, c.changed[pane - 1]) << "pane " << pane;
    }
    // An input that ended in a message would not count as done, even if the right panes had
    // changed.
    EXPECT_TRUE(messages().empty());
}

// Used in the rows without Ctrl: with all panes marked, a pane that stays put does so for want of
// Ctrl and not for want of a mark.
constexpr std::array<bool, 3> kAll{true, true, true};

// Aligning is the one input that leaves the leader as it is, since the others take its measure:
// with leader 1 at 100 rows per metre, pane 3 at 60 needs 100/60 of its zoom. Going to a depth
// moves the leader as well and takes followers without Ctrl.
INSTANTIATE_TEST_SUITE_P(
    PaneSync, PaneSyncTest,
    ::testing::Values(
        SyncCase{"drag without Ctrl moves the leader alone", Input::Drag, 1, false, kAll, {true, false, false}},
        SyncCase{"Ctrl drag takes the followers, the leader's own mark aside",
                 Input::Drag,
                 2,
                 true,
                 {true, false, true},
                 {true, true, true}},
        SyncCase{"Ctrl drag leaves a pane that does not follow",
                 Input::Drag,
                 3,
                 true,
                 {false, true, true},
                 {false, true, true}},
        SyncCase{"wheel without Ctrl moves the leader alone", Input::Wheel, 2, false, kAll, {false, true, false}},
        SyncCase{"Ctrl wheel takes the followers", Input::Wheel, 1, true, {false, false, true}, {true, false, true}},
        SyncCase{"key without Ctrl moves the leader alone", Input::Key, 3, false, kAll, {false, false, true}},
        SyncCase{"Ctrl key takes the followers", Input::Key, 3, true, {true, false, false}, {true, false, true}},
        SyncCase{"Alt wheel zooms the leader alone", Input::ZoomWheel, 1, false, kAll, {true, false, false}},
        SyncCase{
            "Ctrl Alt wheel zooms the followers", Input::ZoomWheel, 2, true, {false, true, true}, {false, true, true}},
        SyncCase{"align draws the followers at the leader's measure",
                 Input::AlignByDepth,
                 1,
                 false,
                 {true, false, true},
                 {false, false, true}},
        SyncCase{"align leaves a pane that does not follow",
                 Input::AlignByDepth,
                 3,
                 false,
                 {false, true, false},
                 {false, true, false}},
        SyncCase{"go to depth takes the leader and its followers",
                 Input::GoToDepth,
                 2,
                 false,
                 {false, false, true},
                 {false, true, true}},
        SyncCase{"go to depth with no follower moves the leader alone",
                 Input::GoToDepth,
                 1,
                 false,
                 {false, false, false},
                 {true, false, false}}),
    testing::NameByWhat());

class PaneSyncMarksTest : public testing::NavigationFormTest {};

TEST_F(PaneSyncMarksTest, TheMarksShowWhoFollowsAndDoNotDecideIt)
{
    // The starting state: the three panes follow, and both menu items of each pane say so.
    for (int pane = 1; pane <= 3; ++pane) {
        EXPECT_TRUE(form.paneSync().follows(pane));
        EXPECT_TRUE(form.pane(pane).followItem()->isChecked());
        EXPECT_TRUE(form.pane(pane).followPopupItem()->isChecked());
    }
    // trigger() acts like a user's choice, so it has to change the state and both marks together.
    form.findChild<QAction*>("MenuItem23")->trigger(); // "Синхронность" of pane 3
    EXPECT_FALSE(form.paneSync().follows(3));
    EXPECT_FALSE(form.pane(3).followItem()->isChecked());
    EXPECT_FALSE(form.pane(3).followPopupItem()->isChecked());

    // A mark put by hand changes what is shown, not who follows.
    form.pane(2).followItem()->setChecked(false);
    // setChecked() emits toggled() but not triggered(), so taking the mark off this way leaves
    // pane 2 a follower.
    const QPoint before = form.pane(2).offset();
    click(form.pane(1).image(), {5, 5});
    press(Qt::Key_Down, kCodeDown, Qt::ControlModifier);
    // If the marks decided, pane 2 would now stand still, as its mark is off.
    EXPECT_NE(form.pane(2).offset(), before);
}

} // namespace
} // namespace zorvik
