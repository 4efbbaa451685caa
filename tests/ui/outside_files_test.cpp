// Files that reach the main window from outside: the command line, another start and drops.

#include "settings/settings_store.h"
#include "tests/common/picture_files.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/file_drops.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/run_lifecycle.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

// Checks which file ends up in which pane, and in the settings, when names arrive before the first
// tick, after it, or by a drop. The fixture's window is built before the constructor body writes
// the remembered names to zorvik.ini; this works because the restore waits for the first tick.
// Tests therefore call firstTick() when they need the remembered files in place, and hand over
// command-line names before it. Remembered and given pictures differ in width, so a pane's picture
// shows which file it really loaded.
class OutsideFilesTest : public ::testing::Test {
protected:
    // Widths identify the files: the remembered ones are 11, 12 and 13 pixels wide, the given ones
    // 21, 22 and 23.
    OutsideFilesTest()
    {
        for (int pane = 1; pane <= 3; ++pane) {
            remembered[pane - 1] = directory.file("remembered" + std::to_string(pane) + ".bmp");
            testing::writeTestBmp(remembered[pane - 1], 10 + pane, 5);
            IniWriteStringRaw(directory.file("zorvik.ini"), section(pane), "FileName", remembered[pane - 1]);
        }
        for (int i = 1; i <= 3; ++i) {
            given.push_back(QString::fromStdString(directory.file("given" + std::to_string(i) + ".bmp")));
            testing::writeTestBmp(given.back().toStdString(), 20 + i, 7);
        }
    }
    static std::string section(int pane) { return "FILE_" + std::to_string(pane); }
    std::string rememberedFor(int pane) const
    {
        return IniReadString(directory.file("zorvik.ini"), section(pane), "FileName", "<none>");
    }
    // The first tick, with the restore, and whatever it leaves to do afterwards.
    void firstTick()
    {
        form.lifecycle().tick();
        QApplication::processEvents();
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : prompts.shown)
            texts.push_back(shown.kind + ": " + shown.text);
        return texts;
    }

    // The order of these members matters: the window takes the directory and the prompts in its
    // initialiser, so both must be declared before it, and they are destroyed after it.
    testing::TempDir directory;
    testing::ScriptedPrompts prompts;
    MainWindow form{prompts, directory.withSlash()};
    std::string remembered[3];
    QStringList given;
};

// Named before the restore (as on the command line): they win over the remembered files of
// their panes and are remembered in their place; the other panes restore as before.
TEST_F(OutsideFilesTest, FilesNamedBeforeTheRestoreOverrideTheRememberedOnes)
{
    // A window of its own for each count, since the restore belongs to a window's first tick. The
    // previous round left given names in the shared settings file, so they are overwritten before
    // that tick.
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        testing::ScriptedPrompts freshPrompts;
        MainWindow fresh(freshPrompts, directory.withSlash());
        // Each round starts from the remembered files again.
        for (int pane = 1; pane <= 3; ++pane)
            IniWriteStringRaw(directory.file("zorvik.ini"), section(pane), "FileName", remembered[pane - 1]);
        // With count 2 this passes the first two given files, for panes 1 and 2; the widths
        // checked below are then 21, 22 and 13.
        fresh.openFilesFromOutside(1, given.mid(0, count));
        fresh.lifecycle().tick();
        QApplication::processEvents();
        for (int pane = 1; pane <= 3; ++pane) {
            const std::string expected = pane <= count ? given[pane - 1].toStdString() : remembered[pane - 1];
            EXPECT_EQ(fresh.pane(pane).fileName(), expected);
            EXPECT_EQ(IniReadString(directory.file("zorvik.ini"), section(pane), "FileName", ""), expected);
            EXPECT_EQ(fresh.pane(pane).frame()->caption().toStdString(),
                      "Файл-" + std::to_string(pane) + " : " + expected);
            EXPECT_EQ(fresh.pane(pane).image()->picture().width(), pane <= count ? 20 + pane : 10 + pane);
        }
        EXPECT_TRUE(freshPrompts.shown.empty());
    }
}

TEST_F(OutsideFilesTest, FileThatCannotBeLoadedSaysWhatTheOpenCommandSaysAndTheOthersStillOpen)
{
    const QString missing = QString::fromStdString(directory.file("missing.jpg"));
    // The missing file is meant for pane 1 and the good one for pane 2, so a failure at the first
    // name must not stop the second.
    form.openFilesFromOutside(1, {missing, given[1]});
    firstTick();

    // The same words as when the open command meets a file it cannot load.
    testing::ScriptedPrompts menuPrompts;
    // A second window on the same directory opens the missing file through the menu command; its
    // messages are the reference for the first window's.
    MainWindow viaMenu(menuPrompts, directory.withSlash());
    menuPrompts.fileAnswers.push_back(missing);
    viaMenu.run({ZORVIK_PANE_COMMAND(openFile), 1});
    std::vector<std::string> fromMenu;
    for (const auto& shown : menuPrompts.shown)
        fromMenu.push_back(shown.kind + ": " + shown.text);

    // ASSERT, because the next line indexes the first message.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("missing.jpg"), std::string::npos) << messages()[0];
    EXPECT_EQ(messages(), fromMenu);
    // Both windows share the settings file, so this holds after two failed opens for pane 1:
    // neither replaced the remembered name.
    EXPECT_EQ(rememberedFor(1), remembered[0]);
    EXPECT_EQ(form.pane(2).fileName(), given[1].toStdString());
    EXPECT_EQ(rememberedFor(2), given[1].toStdString());
}

// A drop on a pane's picture, panel or frame: the frame takes it for all of them.
TEST_F(OutsideFilesTest, DropOnEachPaneOpensTheFileThere)
{
    form.show();
    // The restore comes first, so that the drops replace restored files and no later tick can put
    // those back unnoticed.
    firstTick();
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        testing::dropFiles(form.pane(pane).image(), {given[pane - 1]});
        EXPECT_EQ(form.pane(pane).fileName(), given[pane - 1].toStdString());
        EXPECT_EQ(rememberedFor(pane), given[pane - 1].toStdString());
        EXPECT_EQ(form.pane(pane).image()->picture().width(), 20 + pane);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(OutsideFilesTest, SeveralFilesDroppedFillThePanesInOrderFromTheOneDroppedOn)
{
    form.show();
    firstTick();
    // Three files dropped on pane 2: the first goes to pane 2, the second to pane 3, and the third
    // has no pane left. Pane 1 is not reached by wrapping round and keeps its remembered file.
    testing::dropFiles(form.pane(2).panel(), given);
    EXPECT_EQ(form.pane(1).fileName(), remembered[0]);
    EXPECT_EQ(form.pane(2).fileName(), given[0].toStdString());
    EXPECT_EQ(form.pane(3).fileName(), given[1].toStdString());
}

TEST_F(OutsideFilesTest, DragWithoutFilesIsNotTaken)
{
    form.show();
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Sent to the picture rather than the frame, the same widget that takes a real file drop in
    // the test above.
    QApplication::sendEvent(form.pane(1).image(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace zorvik
