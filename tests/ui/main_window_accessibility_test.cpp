// What assistive technology reads of the main window: the frames' captions, the pictures, the
// roles of the panels, splitters and status strip, and the splitters moved from the keyboard.
// Asked of the toolkit's accessibility interfaces, as the bridge to the desktop's bus asks them.

#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "settings/settings_store.h"
#include "tests/common/picture_files.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/run_lifecycle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace zorvik {
namespace {

std::string textOf(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(kind).toStdString() : "<no interface>";
}

// Walks the tree of interfaces below `root` as a reader of the bus does, depth first.
QAccessibleInterface* findInTree(QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& wanted)
{
    if (wanted(root))
        return root;
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface* child = root->child(index))
            if (QAccessibleInterface* found = findInTree(child, wanted))
                return found;
    return nullptr;
}

class MainWindowAccessibilityTest : public testing::PaneFormTest {
protected:
    void SetUp() override
    {
        form.show();
        QApplication::processEvents();
    }

    std::string frameName(int pane) { return textOf(form.pane(pane).frame(), QAccessible::Name); }
    std::string pictureName(int pane) { return textOf(form.pane(pane).image(), QAccessible::Name); }
    std::string pictureDescription(int pane) { return textOf(form.pane(pane).image(), QAccessible::Description); }
    std::array<std::string, 3> frameNames() { return {frameName(1), frameName(2), frameName(3)}; }

    void remember(int pane, const std::string& fileName)
    {
        writeIniValueIfWritable(form.settingsPath(), "FILE_" + std::to_string(pane), "FileName", fileName);
    }
    void restore() { form.lifecycle().tick(); }
    void close(int pane) { form.run({ZORVIK_PANE_COMMAND(closeFile), pane}); }
    void save(int pane, const std::string& path)
    {
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        form.run({ZORVIK_PANE_COMMAND(saveFile), pane});
    }

    QWidget* widget(const char* name) { return form.findChild<QWidget*>(name); }
    // Brings the focus to the splitter, as Tab does, and presses the key there.
    void press(const char* splitter, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        widget(splitter)->setFocus(Qt::TabFocusReason);
        sendKey(key, modifiers);
    }
    static void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    std::array<int, 3> paneSizes()
    {
        const PaneStack& stack = form.paneStack();
        return {stack.paneSize(0), stack.paneSize(1), stack.paneSize(2)};
    }
};

TEST_F(MainWindowAccessibilityTest, FramesReadTheirCaptionsThroughRestoreOpenCloseAndSave)
{
    const std::string first = directory.file("first.bmp");
    const std::string second = directory.file("second.bmp");
    testing::writeTestBmp(first, 40, 30);
    testing::writeTestBmp(second, 20, 10);
    remember(1, first);
    remember(2, directory.file("missing.bmp"));
    remember(3, "");

    using Names = std::array<std::string, 3>;
    restore();
    EXPECT_EQ(frameNames(), (Names{"Файл-1 : " + first, "Файл-2", "Файл-3"}));
    open(3, second);
    EXPECT_EQ(frameNames(), (Names{"Файл-1 : " + first, "Файл-2", "Файл-3 : " + second}));
    close(1);
    EXPECT_EQ(frameNames(), (Names{"Файл-1", "Файл-2", "Файл-3 : " + second}));
    const std::string copy = directory.file("copy.bmp");
    save(3, copy);
    EXPECT_EQ(frameNames(), (Names{"Файл-1", "Файл-2", "Файл-3 : " + copy}));
    // An empty pane saved under a name takes the name as well.
    save(2, directory.file("nothing.bmp"));
    EXPECT_EQ(frameName(2), "Файл-2 : " + directory.file("nothing.bmp"));
    EXPECT_TRUE(prompts.shown.empty());

    // A reader of the bus finds each frame, by its caption, under the window.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        const QString caption = form.pane(pane).frame()->caption();
        QAccessibleInterface* found = findInTree(window, [&](QAccessibleInterface* node) {
            return node->role() == QAccessible::Grouping && node->text(QAccessible::Name) == caption;
        });
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->object(), form.pane(pane).frame());
    }
}

TEST_F(MainWindowAccessibilityTest, PictureAreasReadTheirFileAndThePartInView)
{
    // Panel_F1 is 756 x 164 with a one-pixel bevel; the picture starts at (1, 1).
    const std::string strip = directory.file("strip.bmp");
    testing::writeTestBmp(strip, 300, 3000);
    remember(1, strip);
    remember(2, directory.file("missing.bmp"));
    restore();
    Pane& pane = form.pane(1);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string name;
        std::string description;
    };
    const Step steps[] = {
        {"restored", [] {}, strip, "300 × 3000 точек, показано с точки (0, 0) до точки (299, 162)"},
        {"dragged up", [&] { pane.scroll().moveBy(-100, -1200); }, strip,
         "300 × 3000 точек, показано с точки (99, 1199) до точки (299, 1362)"},
        {"moved to the end", [&] { form.moveToEndVertically(pane); }, strip,
         "300 × 3000 точек, показано с точки (99, 2918) до точки (299, 2999)"},
        {"dragged out of view", [&] { pane.scroll().moveBy(-1000, 0); }, strip,
         "300 × 3000 точек, не видна: сдвинута за край"},
        {"turned by 90", [&] { form.turnBy90(pane); }, strip,
         "3000 × 300 точек, показано с точки (0, 0) до точки (754, 162)"},
        // The turn is not saved: the close lets it go.
        {"closed",
         [&] {
             prompts.answers.push_back(Prompts::Answer::No);
             close(1);
         },
         "пусто", ""},
        {"opened again", [&] { open(1, strip); }, strip,
         "300 × 3000 точек, показано с точки (0, 0) до точки (299, 162)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(pictureName(1), step.name);
        EXPECT_EQ(pictureDescription(1), step.description);
    }
    // A remembered file that was not found leaves an empty pane, and an empty one stays empty.
    EXPECT_EQ(pictureName(2), "пусто");
    EXPECT_EQ(pictureDescription(2), "");
    EXPECT_EQ(pictureName(3), "пусто");
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MainWindowAccessibilityTest, PanelsSplittersAndStatusStripTellTheirRoles)
{
    struct Expected {
        const char* objectName;
        QAccessible::Role role;
        std::string name; // "*": not checked
    };
    const Expected controls[] = {
        {"Panel1", QAccessible::StatusBar, "*"},
        {"Panel2", QAccessible::Pane, "*"},
        {"Panel4", QAccessible::Pane, "*"},
        {"Panel7", QAccessible::Pane, "*"},
        {"Panel_F1", QAccessible::Pane, "*"},
        {"Panel_F2", QAccessible::Pane, "*"},
        {"Panel_F3", QAccessible::Pane, "*"},
        {"GroupBox_F1", QAccessible::Grouping, "Файл1 : "},
        {"GroupBox_F2", QAccessible::Grouping, "Файл2:"},
        {"GroupBox_F3", QAccessible::Grouping, "Файл3:"},
        {"Image_1", QAccessible::Graphic, "пусто"},
        {"Splitter2", QAccessible::Splitter, "Граница окон 1 и 2"},
        {"Splitter1", QAccessible::Splitter, "Граница окон 2 и 3"},
        {"Label_DateTime", QAccessible::StaticText, "..."},
    };
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    for (const Expected& control : controls) {
        SCOPED_TRACE(control.objectName);
        QWidget* target = widget(control.objectName);
        ASSERT_NE(target, nullptr);
        // Reached from the window, not only asked for directly.
        QAccessibleInterface* node = findInTree(window, [&](QAccessibleInterface* n) { return n->object() == target; });
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), control.role);
        if (control.name != "*") {
            EXPECT_EQ(node->text(QAccessible::Name).toStdString(), control.name);
        }
    }
    // The clock and the hint are read out from inside the status strip.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(widget("Panel1"));
    EXPECT_NE(
        findInTree(status,
                   [](QAccessibleInterface* n) {
                       return n->text(QAccessible::Name).startsWith(QStringLiteral("Картинки перемещаются мышкой"));
                   }),
        nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form.paneStack())->role(), QAccessible::Pane);
    for (const char* splitter : {"Splitter1", "Splitter2"})
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(widget(splitter))->state().focusable) << splitter;
}

TEST_F(MainWindowAccessibilityTest, SplittersMoveFromTheKeyboardUnderTheDragRules)
{
    using Sizes = std::array<int, 3>;
    struct Press {
        const char* splitter;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Sizes after;
    };
    // Panes 1, 2, 3 start at 181, 183 and 128 pixels; each splitter is 3 pixels.
    const Press presses[] = {
        {"Splitter2", Qt::Key_Down, Qt::NoModifier, {186, 183, 123}},
        {"Splitter2", Qt::Key_Up, Qt::NoModifier, {181, 183, 128}},
        {"Splitter2", Qt::Key_Left, Qt::NoModifier, {181, 183, 128}},      // across the axis: nothing
        {"Splitter2", Qt::Key_Down, Qt::ControlModifier, {181, 183, 128}}, // left to the commands
        {"Splitter2", Qt::Key_PageUp, Qt::NoModifier, {131, 183, 178}},
        {"Splitter2", Qt::Key_PageUp, Qt::NoModifier, {81, 183, 228}},
        {"Splitter2", Qt::Key_PageUp, Qt::NoModifier, {31, 183, 278}},
        // Left at 30 pixels or less, the pane closes; a few pixels do not open it again.
        {"Splitter2", Qt::Key_Up, Qt::NoModifier, {0, 183, 309}},
        {"Splitter2", Qt::Key_Down, Qt::NoModifier, {0, 183, 309}},
        {"Splitter2", Qt::Key_PageDown, Qt::NoModifier, {50, 183, 259}},
        // The pane that fills the rest keeps 30 pixels.
        {"Splitter1", Qt::Key_PageDown, Qt::NoModifier, {50, 233, 209}},
        {"Splitter1", Qt::Key_PageDown, Qt::NoModifier, {50, 283, 159}},
        {"Splitter2", Qt::Key_PageDown, Qt::NoModifier, {100, 283, 109}},
        {"Splitter2", Qt::Key_PageDown, Qt::NoModifier, {150, 283, 59}},
        {"Splitter2", Qt::Key_PageDown, Qt::NoModifier, {179, 283, 30}},
        {"Splitter2", Qt::Key_Down, Qt::NoModifier, {179, 283, 30}},
    };
    // The window does not hand the focus to a splitter on its activation, so a stray arrow key
    // moves nothing; Tab brings it to the first splitter.
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&form, &down);
    EXPECT_EQ(paneSizes(), (Sizes{181, 183, 128}));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&form, &tab);
    EXPECT_EQ(QApplication::focusWidget(), widget("Splitter2"));

    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.splitter) + " " +
                     QKeySequence(press.key | press.modifiers).toString().toStdString());
        this->press(press.splitter, press.key, press.modifiers);
        EXPECT_EQ(paneSizes(), press.after);
    }
    EXPECT_EQ(form.pane(1).frame()->height(), 179);
    EXPECT_EQ(form.pane(3).frame()->height(), 30);

    // Side by side the splitters move with the left and right arrows.
    form.arrangePanesSideBySide();
    const Sizes before = paneSizes();
    press("Splitter1", Qt::Key_Left);
    EXPECT_EQ(paneSizes(), (Sizes{before[0], before[1] - 5, before[2] + 5}));
    press("Splitter1", Qt::Key_Down);
    EXPECT_EQ(paneSizes(), (Sizes{before[0], before[1] - 5, before[2] + 5}));
    EXPECT_EQ(form.pane(2).frame()->width(), before[1] - 5);
}

} // namespace
} // namespace zorvik
