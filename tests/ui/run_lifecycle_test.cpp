// The run of the main window: the run log, the restore on the first tick, the clock and "Quit".

#include "settings/settings_store.h"
#include "tests/common/picture_files.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "ui/main_window/clock_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/run_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

namespace zorvik {
namespace {

using testing::readFile;

// Runs a real main window on a settings file in a temporary directory and checks what it writes
// there, what its first tick restores and what it reports. Files and remembered names have to be
// in place before that tick, since later ones do not read them. Tests either call tick() directly
// or, where a message is expected after the restore, let the window's own timer fire through
// waitForTheRestore. Messages are collected in the scripted prompts, so an empty list there means
// the user was told nothing. The clock's text is tested apart, without a window.
class RunLifecycleTest : public ::testing::Test {
protected:
    std::string settingsFile() const { return directory.file("zorvik.ini"); }
    // The default tells a key that was never written from one written with an empty value, which
    // reads as "".
    std::string read(const std::string& section, const std::string& key) const
    {
        return IniReadString(settingsFile(), section, key, "<none>");
    }
    void remember(int pane, const std::string& value)
    {
        // The placeholder makes sure the section and key exist with a known value, which the
        // replacement below can then find.
        IniWriteStringRaw(settingsFile(), "FILE_" + std::to_string(pane), "FileName", "x");
        // Hand-edited, so that surrounding spaces reach the file.
        std::string text = readFile(settingsFile());
        // For pane 1 this turns "FILE_1]", newline, "FileName=x" into the same two lines with the
        // value after the equals sign, its spaces untouched. The key must directly follow its
        // section header to match.
        text = std::regex_replace(text, std::regex("FILE_" + std::to_string(pane) + "\\]\\nFileName=x"),
                                  "FILE_" + std::to_string(pane) + "]\nFileName=" + value);
        testing::writeFile(settingsFile(), text);
    }
    // Lets the window's timer run until the first tick has restored the panes and what it
    // reports has been shown.
    static void waitForTheRestore(MainWindow& form)
    {
        QElapsedTimer waited;
        waited.start();
        // The first tick sets the interval to 1000 ms, so that value marks the restore as done.
        // After ten seconds the loop gives up without failing, and the caller's own checks then
        // show what is missing.
        while (form.timer().interval() != 1000 && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass of the event loop, because the report of failures comes after the tick and
        // not within it.
        QApplication::processEvents();
    }
    std::string caption(const MainWindow& form, int pane) const
    {
        // The cast only lets a const window be asked for its pane; nothing is changed through it.
        return const_cast<MainWindow&>(form).pane(pane).frame()->caption().toStdString();
    }

    // The window is a local of each test body, so it is destroyed before the directory and the
    // prompts it works with.
    testing::TempDir directory;
    testing::ScriptedPrompts prompts;
};

TEST_F(RunLifecycleTest, FirstRunWritesTheRunLogThenTheThreeEmptyNames)
{
    MainWindow form(prompts, directory.withSlash());
    EXPECT_EQ(form.findChild<QAction*>("N76")->text().toStdString(), "version 1.04  (04.07.2006)");
    // Until the first tick the clock holds this placeholder; the check after the tick expects it
    // to be gone.
    EXPECT_EQ(form.findChild<QLabel*>("Label_DateTime")->text(), "...");
    form.lifecycle().tick();

    const std::string text = readFile(settingsFile());
    // Each line's section header or key, in the order of the file.
    std::vector<std::string> keys;
    std::istringstream lines(text);
    // A section header has no equals sign, so the whole line is kept; "About=Viewer for JPG-files"
    // gives "About".
    for (std::string line; std::getline(lines, line);)
        keys.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{"[ABOUT]", "About", "EXE", "OS", "Version", "Status", "Author", "(c)",
                                              "e-mail", "http1", "http2", "EXE_real", "Exec", "[FILE_1]", "FileName",
                                              "[FILE_2]", "FileName", "[FILE_3]", "FileName"}));
    EXPECT_EQ(read("ABOUT", "About"), "Viewer for JPG-files");
    EXPECT_EQ(read("ABOUT", "Version"), "1.04  (04.07.2006)");
    EXPECT_EQ(read("FILE_2", "FileName"), "");
    for (int pane = 1; pane <= 3; ++pane) {
        EXPECT_EQ(caption(form, pane), "Файл-" + std::to_string(pane));
        EXPECT_TRUE(form.pane(pane).image()->picture().empty());
    }
    EXPECT_NE(form.findChild<QLabel*>("Label_DateTime")->text(), "...");
    EXPECT_EQ(form.timer().interval(), 1000);
    EXPECT_TRUE(form.timer().isActive());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RunLifecycleTest, RestoreTrimsLoadsWhatExistsAndSkipsWhatIsMissing)
{
    const std::string first = directory.file("first.jpg");
    const std::string third = directory.file("third.bmp");
    testing::writeTestJpeg(first, 120, 80);
    testing::writeTestBmp(third, 16, 12);
    remember(1, "   " + first + "  ");
    remember(2, directory.file("gone.jpg"));
    remember(3, third);

    MainWindow form(prompts, directory.withSlash());
    // Turned off before the tick, so the checks at the end show that the restore leaves each
    // pane's follow mark as it was.
    form.paneSync().setFollows(2, false);
    form.lifecycle().tick();
    EXPECT_EQ(form.pane(1).fileName(), first);
    EXPECT_EQ(read("FILE_1", "FileName"), first);
    EXPECT_EQ(caption(form, 1), "Файл-1 : " + first);
    EXPECT_EQ(form.pane(1).image()->size(), QSize(120, 80));
    // A missing file is no error: its name stays in the pane and in the settings, while the
    // caption and the picture stay empty and no message is shown.
    EXPECT_EQ(form.pane(2).fileName(), directory.file("gone.jpg"));
    EXPECT_EQ(read("FILE_2", "FileName"), directory.file("gone.jpg"));
    EXPECT_EQ(caption(form, 2), "Файл-2");
    EXPECT_TRUE(form.pane(2).image()->picture().empty());
    EXPECT_EQ(caption(form, 3), "Файл-3 : " + third);
    EXPECT_FALSE(form.pane(2).followPopupItem()->isChecked());
    EXPECT_TRUE(form.pane(3).followPopupItem()->isChecked());
    EXPECT_TRUE(prompts.shown.empty());
    // Qt returns null only when no override cursor is left, so any wait cursor set during loading
    // has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RunLifecycleTest, APictureThatFailsLeavesTheOthersToLoadAndIsToldAfterwards)
{
    // The damaged file goes to pane 1, ahead of the two good ones, so a restore that stopped at
    // the first failure would leave panes 2 and 3 empty.
    const std::string damaged = directory.file("damaged.bmp");
    const std::string second = directory.file("second.jpg");
    const std::string third = directory.file("third.jpg");
    testing::writeFile(damaged, "BM not a bitmap");
    testing::writeTestJpeg(second, 20, 10);
    testing::writeTestJpeg(third, 30, 10);
    remember(1, damaged);
    remember(2, second);
    remember(3, third);

    MainWindow form(prompts, directory.withSlash());
    waitForTheRestore(form);

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].text, "Bitmap image is not valid\n" + damaged);
    EXPECT_TRUE(form.pane(1).image()->picture().empty());
    EXPECT_EQ(caption(form, 1), "Файл-1");
    // The pane keeps the name of the file that failed, though its caption does not show it.
    EXPECT_EQ(form.pane(1).fileName(), damaged);
    EXPECT_EQ(caption(form, 2), "Файл-2 : " + second);
    EXPECT_EQ(caption(form, 3), "Файл-3 : " + third);
    EXPECT_TRUE(form.timer().isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RunLifecycleTest, EachFailureOfTheRestoreNamesItsFile)
{
    const std::string damaged = directory.file("damaged.bmp");
    const std::string strange = directory.file("strange.gif");
    const std::string cut = directory.file("cut.jpg");
    testing::writeFile(damaged, "BM not a bitmap");
    // An empty file is enough, since the expected message is about the extension and not the
    // contents.
    testing::writeFile(strange, "");
    testing::writeTestJpeg(cut, 40, 40);
    const std::string bytes = readFile(cut);
    // Dropping the last 30 bytes keeps the header, so the size is still known to be 40 x 40 while
    // the end of the picture data is lost.
    testing::writeFile(cut, bytes.substr(0, bytes.size() - 30));
    remember(1, damaged);
    remember(2, cut);
    remember(3, strange);

    MainWindow form(prompts, directory.withSlash());
    form.show();
    waitForTheRestore(form);

    // Both failures share one message, in pane order with a blank line between them; the cut JPEG
    // counts as loaded and is not in it.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text,
              "Bitmap image is not valid\n" + damaged + "\n\n" + "Unknown picture file extension (.gif)\n" + strange);
    // The file cut short shows what arrived, and its caption says it is incomplete.
    EXPECT_EQ(caption(form, 2), "Файл-2 : " + cut + " (файл неполный)");
    EXPECT_EQ(form.pane(2).image()->size(), QSize(40, 40));
}

TEST_F(RunLifecycleTest, LaterTicksOnlyRefreshTheClock)
{
    MainWindow form(prompts, directory.withSlash());
    form.lifecycle().tick();
    const std::string first = directory.file("late.jpg");
    testing::writeTestJpeg(first, 10, 10);
    // Remembered only after the first tick: a second restore would load this picture into pane 1.
    remember(1, first);
    form.lifecycle().tick();
    EXPECT_TRUE(form.pane(1).image()->picture().empty());
    EXPECT_EQ(form.timer().interval(), 1000);
}

TEST_F(RunLifecycleTest, EveryCloseRequestWritesQuitAndIsGranted)
{
    MainWindow form(prompts, directory.withSlash());
    form.show();
    EXPECT_EQ(read("ABOUT", "Quit"), "<none>");
    // No tick has run yet, so the entry is written even when the window closes before its restore.
    // close() returns true when the window accepted the request.
    EXPECT_TRUE(form.close());
    EXPECT_NE(read("ABOUT", "Quit"), "<none>");
    EXPECT_TRUE(prompts.shown.empty());
}

// A program folder that takes no writes sends the settings to the user's configuration folder:
// in a test run, that of the run's own home, never the home of the account running the tests.
TEST_F(RunLifecycleTest, AnUnwritableProgramFolderKeepsTheSettingsInTheRunsOwnConfigurationFolder)
{
    // A plain file stands where the folder should be, so nothing can be created below it, whatever
    // rights the account running the test has.
    testing::writeFile(directory.file("plain-file"), "");
    const std::string inside = directory.file("plain-file") + "/";
    MainWindow form(prompts, inside);
    form.lifecycle().tick();
    form.close();
    EXPECT_TRUE(prompts.shown.empty());
    // The plain file is still the only entry, so no settings file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);

    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(form.settingsPath(), std::string(config) + "/zorvik.ini");
    EXPECT_EQ(IniReadString(form.settingsPath(), "ABOUT", "About", ""), "Viewer for JPG-files");
    // The account database gives the home directory regardless of the HOME variable, so it still
    // names the real one when the run has been given another.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // Links are resolved on both sides so that two spellings of one folder compare equal. The
    // final slash keeps /home/a from matching /home/ab.
    const std::string accountHome = std::filesystem::weakly_canonical(account->pw_dir).string() + "/";
    // Searching backwards from position 0 can match only at the start, so a result of 0 would mean
    // the settings lie inside the account's home.
    EXPECT_NE(std::filesystem::weakly_canonical(form.settingsPath()).string().rfind(accountHome, 0), 0u)
        << form.settingsPath();
}

// The locale is passed in, so the expected texts do not depend on the machine's own settings. Only
// exactly 00:00:00 drops the time; one second later it is back in full.
TEST(ClockTextTest, ShortDateSpaceLongTimeAndTheDateAloneAtMidnight)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7)), russian).toStdString(),
              "16.12.2026 09:05:07");
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)), russian).toStdString(), "16.12.2026");
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1)), russian).toStdString(),
              "16.12.2026 00:00:01");
    // A long time format that names the zone shows the time of day alone.
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 16), QTime(21, 5, 7)), american).toStdString(),
              "12/16/26 9:05:07 PM");
}

} // namespace
} // namespace zorvik
