// "Восстанавливать вид": the window, the arrangement, the splitters and the offsets come back at
// the next start when the choice is on, and never when it is off or a value is damaged. A settings
// file of an earlier version keeps working unchanged.

#include "widgets/pane_stack.h"
#include "settings/settings_store.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/run_lifecycle.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace zorvik {
namespace {

using testing::readFile;

// What a start shows of the view once its first tick has run.
struct SeenView {
    QRect window;
    Qt::Orientation arrangement;
    int pane1Size;
    int pane2Size;
    QPoint offset1;
    QPoint offset3;
};

class ViewRestoreTest : public ::testing::Test {
protected:
    ViewRestoreTest()
    {
        testing::writeTestJpeg(directory.file("one.jpg"), 900, 700);
        testing::writeTestJpeg(directory.file("three.jpg"), 50, 2000);
    }
    std::string settingsFile() const { return directory.file("zorvik.ini"); }

    // A run that opens two files, turns on the choice if asked, changes the whole view and closes.
    void runThatChangesTheView(bool chooseRestore)
    {
        MainWindow form(prompts, directory.withSlash());
        form.show();
        form.lifecycle().tick();
        for (auto [pane, file] : {std::pair(1, "one.jpg"), std::pair(3, "three.jpg")}) {
            prompts.fileAnswers.push_back(QString::fromStdString(directory.file(file)));
            form.run({ZORVIK_PANE_COMMAND(openFile), pane});
        }
        if (chooseRestore)
            form.findChild<QAction*>("RestoreView")->trigger();
        form.setGeometry(kMovedWindow);
        form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
        form.paneStack().applyDrag(0, 40);
        form.paneStack().applyDrag(1, -50);
        form.pane(1).setOffset({-300, -120});
        form.pane(3).setOffset({7, -1500});
        changed = see(form);
        EXPECT_TRUE(form.close());
    }
    // A new run of the program on the same settings file, up to its first tick.
    std::unique_ptr<MainWindow> start()
    {
        auto form = std::make_unique<MainWindow>(prompts, directory.withSlash());
        form->show();
        initial = see(*form);
        form->lifecycle().tick();
        return form;
    }
    static SeenView see(MainWindow& form)
    {
        return {form.geometry(),
                form.paneStack().orientation(),
                form.paneStack().paneSize(0),
                form.paneStack().paneSize(1),
                form.pane(1).offset(),
                form.pane(3).offset()};
    }
    static void expectSame(const SeenView& seen, const SeenView& wanted)
    {
        EXPECT_EQ(seen.window, wanted.window);
        EXPECT_EQ(seen.arrangement, wanted.arrangement);
        EXPECT_EQ(seen.pane1Size, wanted.pane1Size);
        EXPECT_EQ(seen.pane2Size, wanted.pane2Size);
        EXPECT_EQ(seen.offset1, wanted.offset1);
        EXPECT_EQ(seen.offset3, wanted.offset3);
    }

    static constexpr QRect kMovedWindow{30, 40, 700, 480};
    testing::TempDir directory;
    testing::ScriptedPrompts prompts;
    SeenView changed{};
    SeenView initial{};
};

TEST_F(ViewRestoreTest, TheChoiceIsOffAtFirstAndRemembered)
{
    {
        MainWindow form(prompts, directory.withSlash());
        QAction* item = form.findChild<QAction*>("RestoreView");
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(readIniValue(settingsFile(), "VIEW", "Restore", ""), "1");
    }
    {
        MainWindow form(prompts, directory.withSlash());
        QAction* item = form.findChild<QAction*>("RestoreView");
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_EQ(readIniValue(settingsFile(), "VIEW", "Restore", ""), "0");
    }
    MainWindow form(prompts, directory.withSlash());
    EXPECT_FALSE(form.findChild<QAction*>("RestoreView")->isChecked());
}

TEST_F(ViewRestoreTest, WithTheChoiceOnTheNextStartComesBackAsLeft)
{
    runThatChangesTheView(true);
    const auto form = start();
    expectSame(see(*form), changed);
    EXPECT_EQ(changed.arrangement, Qt::Horizontal);
    EXPECT_EQ(form->pane(3).fileName(), directory.file("three.jpg"));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ViewRestoreTest, WithTheChoiceOffTheNextStartBehavesAsBefore)
{
    runThatChangesTheView(false);
    EXPECT_EQ(readFile(settingsFile()).find("[VIEW]"), std::string::npos);
    const auto form = start();
    SeenView wanted = initial;
    wanted.offset1 = wanted.offset3 = QPoint(1, 1); // the restored files, at their corner
    expectSame(see(*form), wanted);
    EXPECT_EQ(form->paneStack().orientation(), Qt::Vertical);
}

// A damaged value leaves its part of the view as a start without the choice has it; the others
// still come back.
TEST_F(ViewRestoreTest, DamagedValuesAreIgnored)
{
    runThatChangesTheView(true);
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Window", "30,40,700"},
        {"Window", "30,40,700,480,9"},
        {"Window", "thirty,40,700,480"},
        {"Window", "30,40,0,480"},
        {"Window", "5000,40,700,480"}, // off every screen
        {"Window", "-20,40,700,480"},  // partly off the screen
        {"Window", "30,40,99999999999,480"},
        {"Arrangement", "diagonal"},
        {"PaneSizes", "20,100"}, // smaller than a pane can be, yet not closed
        {"PaneSizes", "100,-4"},
        {"PaneSizes", "100,90000"},
        {"PaneSizes", ""},
        {"Offset1", "1,2,3"},
        {"Offset1", "12;40"},
        {"Offset1", "2147483647,0"},
        {"Offset1", ","},
    };
    const std::string good = readFile(settingsFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        testing::writeFile(settingsFile(), good);
        writeIniValue(settingsFile(), "VIEW", c.key, c.value);
        const auto form = start();
        SeenView wanted = changed;
        const std::string key = c.key;
        if (key == "Window")
            wanted.window = initial.window;
        if (key == "Arrangement") {
            // Left stacked, the pane sizes still come back along the stacking axis.
            wanted.arrangement = Qt::Vertical;
        }
        if (key == "PaneSizes") {
            wanted.pane1Size = initial.pane1Size;
            wanted.pane2Size = initial.pane2Size;
        }
        if (key == "Offset1")
            wanted.offset1 = QPoint(1, 1);
        expectSame(see(*form), wanted);
        EXPECT_TRUE(prompts.shown.empty());
    }
}

// Each pane's zoom comes back with its offset; a damaged zoom, or none (a file written before
// panes zoomed), leaves natural size and still brings the offset back.
TEST_F(ViewRestoreTest, TheZoomComesBackWithTheOffset)
{
    runThatChangesTheView(true);
    {
        const auto form = start();
        form->pane(1).zoom().setFactor(0.25, form->pane(1).scroll().viewCentre());
        form->pane(1).setOffset({-40, -90});
        form->pane(3).zoom().setFactor(3.0, form->pane(3).scroll().viewCentre());
        form->pane(3).setOffset({-20, -700});
        EXPECT_TRUE(form->close());
    }
    const std::string good = readFile(settingsFile());
    struct Case {
        const char* value; // of Zoom1; nullptr: the key is gone
        double zoom1;
    };
    const Case cases[] = {{"", 1.0},    {"abc", 1.0},  {"0", 1.0},     {"-0.5", 1.0},   {"1e9", 1.0},
                          {"nan", 1.0}, {"0.5x", 1.0}, {nullptr, 1.0}, {"0.125", 0.125}};
    {
        const auto form = start();
        EXPECT_DOUBLE_EQ(form->pane(1).zoom().factor(), 0.25);
        EXPECT_EQ(form->pane(1).offset(), QPoint(-40, -90));
        EXPECT_DOUBLE_EQ(form->pane(3).zoom().factor(), 3.0);
        EXPECT_EQ(form->pane(3).offset(), QPoint(-20, -700));
        EXPECT_DOUBLE_EQ(form->pane(2).zoom().factor(), 1.0); // an empty pane
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no key");
        std::string text = good;
        if (!c.value) {
            const std::size_t at = text.find("Zoom1=");
            ASSERT_NE(at, std::string::npos);
            text.erase(at, text.find('\n', at) + 1 - at);
        }
        testing::writeFile(settingsFile(), text);
        if (c.value)
            writeIniValue(settingsFile(), "VIEW", "Zoom1", c.value);
        const auto form = start();
        EXPECT_DOUBLE_EQ(form->pane(1).zoom().factor(), c.zoom1);
        EXPECT_EQ(form->pane(1).offset(), QPoint(-40, -90));
        EXPECT_DOUBLE_EQ(form->pane(3).zoom().factor(), 3.0);
        EXPECT_TRUE(prompts.shown.empty());
    }
}

TEST_F(ViewRestoreTest, AnOffsetComesBackOnlyToAPaneThatShowsItsFileAgain)
{
    runThatChangesTheView(true);
    std::filesystem::remove(directory.file("three.jpg"));
    const auto form = start();
    EXPECT_EQ(form->pane(1).offset(), changed.offset1);
    EXPECT_TRUE(form->pane(3).image()->picture().empty());
    EXPECT_EQ(form->pane(3).offset(), QPoint(1, 1));
}

TEST_F(ViewRestoreTest, ASettingsFileOfAnEarlierVersionKeepsWorking)
{
    const std::string one = directory.file("one.jpg");
    const std::string earlier =
        "[ABOUT]\nAbout=Viewer for JPG-files\nExec=01.02.2026 10:00:00\nQuit=01.02.2026 11:00:00\n"
        "[FILE_1]\nFileName=" +
        one + "\n[FILE_2]\nFileName=\n[FILE_3]\nFileName=\n";
    testing::writeFile(settingsFile(), earlier);
    {
        const auto form = start();
        EXPECT_EQ(form->pane(1).frame()->caption().toStdString(), "Файл-1 : " + one);
        EXPECT_FALSE(form->findChild<QAction*>("RestoreView")->isChecked());
        QMenu* recent = form->findChild<QMenu*>("RecentFiles1");
        emit recent->aboutToShow();
        ASSERT_EQ(recent->actions().size(), 1);
        EXPECT_EQ(recent->actions()[0]->text(), "(пусто)");
        EXPECT_FALSE(recent->actions()[0]->isEnabled());
        EXPECT_TRUE(form->close());
    }
    // Only the values an earlier version writes were written: no section of the new features.
    const std::string after = readFile(settingsFile());
    EXPECT_EQ(after.find("[VIEW]"), std::string::npos);
    EXPECT_EQ(after.find("[RECENT]"), std::string::npos);
    EXPECT_EQ(readIniValue(settingsFile(), "FILE_1", "FileName", ""), one);
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
} // namespace zorvik
