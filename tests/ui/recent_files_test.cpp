// "Последние файлы": the files opened last in any pane, newest first, at most ten, kept in the
// settings file; a file that is gone is shown but cannot be chosen; choosing one opens it.

#include "settings/settings_store.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/recent_files.h"
#include "ui/main_window/settings_file.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <filesystem>

namespace zorvik {
namespace {

using testing::readFile;

// Opens small generated JPEGs through the window's panes and compares the recent list in two
// places: the items the menus offer and the RECENT section of the settings file. The stored list
// is read back through a new RecentFiles each time, so it shows what reached the file and not what
// the window remembers. The window and its settings file are shared by all steps of a test, so the
// order of the opens decides the expected list.
class RecentFilesTest : public testing::PaneFormTest {
protected:
    // Writes the file on the first request for a name; asking again gives the same path and leaves
    // the contents as they are.
    std::string picture(const std::string& name)
    {
        const std::string path = directory.file(name);
        if (!std::filesystem::exists(path))
            testing::writeTestJpeg(path, 16, 8);
        return path;
    }
    // The items of a pane's "Последние файлы" as it opens: name, and "(disabled)" when so.
    std::vector<std::string> shownIn(const char* menuName)
    {
        QMenu* menu = form.findChild<QMenu*>(menuName);
        // The menu is not popped up here, so the signal Qt sends before showing one is emitted by
        // hand, and the items are read only after it.
        emit menu->aboutToShow();
        std::vector<std::string> items;
        for (QAction* item : menu->actions())
            items.push_back(item->data().toString().toStdString() + (item->isEnabled() ? "" : " (disabled)"));
        return items;
    }
    // Matches on the path held in the item's data, not on its visible text. The result is null
    // when the file is not listed, and callers trigger it at once, so they must ask for a listed
    // file.
    QAction* itemFor(const char* menuName, const std::string& file)
    {
        QMenu* menu = form.findChild<QMenu*>(menuName);
        emit menu->aboutToShow();
        for (QAction* item : menu->actions())
            if (item->data().toString().toStdString() == file)
                return item;
        return nullptr;
    }
};

TEST_F(RecentFilesTest, NewestFirstWithoutRepeatsAndAtMostTen)
{
    // The panes take turns: f1 goes to pane 2, f2 to pane 3, f3 to pane 1 and so on, which shows
    // that one list serves them all.
    for (int i = 1; i <= 12; ++i)
        open(1 + i % 3, picture("f" + std::to_string(i) + ".jpg"));
    open(2, picture("f5.jpg")); // opened again: moves to the top, listed once

    std::vector<std::string> expected{directory.file("f5.jpg")};
    // f5 already stands first, so it is passed over: f12 down to f6 make eight names with it, then
    // f4 and f3 complete the ten.
    for (int i = 12; expected.size() < 10; --i)
        if (i != 5)
            expected.push_back(directory.file("f" + std::to_string(i) + ".jpg"));
    EXPECT_EQ(RecentFiles(SettingsFile(form.settingsPath())).names(), expected);
    // Every pane's menu and pop-up shows the same list.
    for (const char* menu : {"RecentFiles1", "RecentFiles3", "RecentFilesPopup2"})
        EXPECT_EQ(shownIn(menu), expected) << menu;
    EXPECT_EQ(readIniValue(form.settingsPath(), "RECENT", "File1", ""), directory.file("f5.jpg"));
    EXPECT_EQ(readIniValue(form.settingsPath(), "RECENT", "File10", ""), expected[9]);
    // The default comes back only for a key that is absent, so an eleventh key left empty would
    // fail here too.
    EXPECT_EQ(readIniValue(form.settingsPath(), "RECENT", "File11", "<none>"), "<none>");
}

TEST_F(RecentFilesTest, AFileThatIsGoneIsShownDisabled)
{
    const std::string kept = picture("kept.jpg");
    const std::string gone = picture("gone.jpg");
    open(1, gone);
    open(1, kept);
    // Removed after both opens, so the disabled mark must come from a look at the disk later than
    // the opening.
    std::filesystem::remove(gone);
    EXPECT_EQ(shownIn("RecentFiles2"), (std::vector<std::string>{kept, gone + " (disabled)"}));
}

TEST_F(RecentFilesTest, ChoosingOneOpensItInThatPaneLikeTheOpenCommand)
{
    const std::string first = picture("first.jpg");
    const std::string second = picture("second.jpg");
    open(1, first);
    open(1, second);
    // An offset away from the start, so that the (1, 1) expected below proves the opening put it
    // back.
    form.pane(3).setOffset({-40, -40});
    itemFor("RecentFilesPopup3", first)->trigger();
    EXPECT_EQ(form.pane(3).fileName(), first);
    EXPECT_EQ(form.pane(3).frame()->caption().toStdString(), "Файл-3 : " + first);
    EXPECT_EQ(form.pane(3).offset(), QPoint(1, 1));
    EXPECT_EQ(readIniValue(form.settingsPath(), "FILE_3", "FileName", ""), first);
    EXPECT_EQ(RecentFiles(SettingsFile(form.settingsPath())).names(), (std::vector<std::string>{first, second}));

    // A file that turns bad meanwhile gives the open command's message, naming the file.
    testing::writeFile(second, "not a picture");
    itemFor("RecentFiles2", second)->trigger();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\n" + second), std::string::npos);
}

TEST_F(RecentFilesTest, ANameTheSettingsFileCannotHoldIsNotRemembered)
{
    const std::string plain = picture("plain.jpg");
    // A line break would split the entry in two, and a space at the end would be lost to trimming,
    // so neither name could be read back as it was.
    const std::string broken = picture("two\nlines.jpg");
    const std::string spaced = picture("trailing.jpg ");
    open(1, plain);
    open(2, broken);
    open(3, spaced);
    EXPECT_EQ(form.pane(2).fileName(), broken); // it opens all the same
    EXPECT_EQ(RecentFiles(SettingsFile(form.settingsPath())).names(), std::vector<std::string>{plain});
    EXPECT_EQ(readIniValue(form.settingsPath(), "FILE_1", "FileName", ""), plain);
}

TEST_F(RecentFilesTest, HandEditedRepeatsAndGapsAreSkipped)
{
    const std::string a = picture("a.jpg");
    const std::string b = picture("b.jpg");
    const std::string path = form.settingsPath();
    // The list must come out as a, b: File2 is empty, File3 repeats a, and File4 has leading
    // spaces to trim. File12 lies past the tenth key and repeats b, so it adds nothing either way.
    testing::writeFile(path,
                       "[RECENT]\nFile1=" + a + "\nFile2=\nFile3=" + a + "\nFile4=  " + b + "\nFile12=" + b + "\n");
    EXPECT_EQ(RecentFiles(SettingsFile(path)).names(), (std::vector<std::string>{a, b}));
    open(1, b);
    EXPECT_EQ(RecentFiles(SettingsFile(path)).names(), (std::vector<std::string>{b, a}));
    // The shorter list overwrites the old third entry with an empty value; the key itself stays,
    // or the default would be returned.
    EXPECT_EQ(readIniValue(path, "RECENT", "File3", "<none>"), "");
}

} // namespace
} // namespace zorvik
