// The viewer, editor and ruler commands of the main window, starting real programs: small
// recording scripts put on PATH under the outside programs' names.

#include "tests/common/recording_program.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zorvik {
namespace {

using testing::installRecordingProgram;
using testing::PathOverride;
using testing::ScriptedPrompts;
using testing::TempDir;
using testing::waitForRecord;

// Runs the window's outside-program actions against scripts that write down how they were started.
// SetUp prepares an empty bin directory and the path of the record; a test installs a script
// there, points PATH at it, triggers an action by its object name, and then reads either the
// record or the prompts shown. A successful start leaves a record and no prompt, a refused or
// failed one leaves one prompt.
class OutsideProgramsTest : public testing::PaneFormTest {
protected:
    void SetUp() override
    {
        // Names are compared as text later, so symbolic links in the temporary path are resolved
        // first; a name built from the current directory would otherwise be spelled differently.
        dir = std::filesystem::canonical(directory.path()).string();
        std::filesystem::create_directory(dir + "/bin");
        record = dir + "/record";
    }

    // The item must be the object name of an existing action, because the result of findChild is
    // used directly.
    void trigger(const char* item) { form.findChild<QAction*>(QString::fromLatin1(item))->trigger(); }

    // The content need not be a real picture: these commands hand over the name of the file and
    // the scripts record just that.
    std::string writeFile(const std::string& name)
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path) << "picture";
        return path;
    }

    std::string dir;
    std::string record;
};

TEST_F(OutsideProgramsTest, ViewerAndEditorGetThePanesFileAsOneUnquotedArgument)
{
    // One action, the pane whose file it must pass on, and the name under which the script is
    // installed for it.
    struct Case {
        const char* item;
        int pane;
        const char* installedAs;
    };
    const Case cases[] = {
        {"iview32exe1", 1, "i_view32.exe"}, {"iview32exe3", 2, "i_view32"}, // found without ".exe"
        {"MenuItem21", 3, "i_view32.exe"},  {"mspaintexe2", 2, "mspaint"},  {"mspaintexe3", 3, "mspaint.exe"},
    };
    // The spaces are the point: a command line split at them would record five arguments instead
    // of one.
    const std::string picture = writeFile("strip of the well 12.jpg");
    PathOverride path(dir + "/bin");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.item);
        // Starting from an empty bin leaves just the spelling under test to be found, and removing
        // the record keeps waitForRecord from returning the previous case's start.
        std::filesystem::remove_all(dir + "/bin");
        std::filesystem::create_directory(dir + "/bin");
        std::filesystem::remove(record);
        installRecordingProgram(dir + "/bin", test.installedAs, record);
        form.pane(test.pane).setFileName(picture);

        trigger(test.item);

        EXPECT_TRUE(prompts.shown.empty());
        const auto started = waitForRecord(record);
        ASSERT_TRUE(started);
        EXPECT_EQ(started->arguments, std::vector<std::string>{picture});
        // The program inherits the test's own current directory, not the directory of the picture.
        EXPECT_EQ(started->workingDirectory, std::filesystem::canonical(std::filesystem::current_path()).string());
    }
}

// A remembered name relative to the current directory reaches the program as an absolute name, so
// a file called "-rf.jpg" can never read as options.
TEST_F(OutsideProgramsTest, RelativeFileNameReachesTheProgramAsAnAbsoluteName)
{
    writeFile("-rf.jpg");
    PathOverride path(dir + "/bin");
    installRecordingProgram(dir + "/bin", "i_view32", record);
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative name has to resolve against the current directory at the moment of the start,
    // so the directory is changed for the whole process.
    std::filesystem::current_path(dir);
    form.pane(1).setFileName("-rf.jpg");

    trigger("iview32exe1");

    const auto started = waitForRecord(record);
    // Restored before the ASSERT below, which would leave the function on failure and let later
    // tests run in the temporary directory.
    std::filesystem::current_path(before);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->arguments, std::vector<std::string>{dir + "/-rf.jpg"});
}

TEST_F(OutsideProgramsTest, PaneWithoutAFileOnDiskStartsNothingAndSaysSo)
{
    const std::string deleted = writeFile("deleted.jpg");
    std::filesystem::remove(deleted);
    struct Case {
        std::string fileName;
        const char* item;
        int pane;
    };
    // Four ways to have no file: no name, a name that never existed, a file removed since, and a
    // directory.
    const Case cases[] = {
        {"", "iview32exe1", 1},
        {dir + "/never there.bmp", "iview32exe3", 2},
        {deleted, "mspaintexe1", 1},
        {dir, "iview32exe2", 1}, // a directory is not a file
    };
    // Nothing runnable on PATH: an attempted start would show its error dialog as well.
    PathOverride path(dir + "/bin");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fileName);
        prompts.shown.clear();
        form.pane(test.pane).setFileName(test.fileName);
        trigger(test.item);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "message");
        // The name is inserted as it is, so the empty one gives "файл : " followed directly by "
        // не найден".
        EXPECT_EQ(prompts.shown[0].text, "файл : " + test.fileName + "  не найден");
    }
}

TEST_F(OutsideProgramsTest, RulerStartsWithoutArgumentsWhateverThePanesHold)
{
    // The panes are left without files here, which the viewer and editor commands would refuse.
    installRecordingProgram(dir + "/bin", "tallun.exe", record);
    PathOverride path(dir + "/bin");
    trigger("N19");
    EXPECT_TRUE(prompts.shown.empty());
    const auto started = waitForRecord(record);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->arguments.empty());
}

TEST_F(OutsideProgramsTest, ProgramThatCannotStartShowsTheErrorDialogWithTheShellCode)
{
    // The file must exist, or the viewer and editor would stop at the "не найден" message before
    // trying to start anything.
    writeFile("picture.jpg");
    form.pane(1).setFileName(dir + "/picture.jpg");
    // The last argument makes this script one that cannot be started. It is present but fails,
    // which gives code 5; the other two programs are absent from PATH and give code 2.
    installRecordingProgram(dir + "/bin", "mspaint.exe", record, false);
    struct Case {
        const char* item;
        const char* message;
    };
    const Case cases[] = {
        {"N19", "ОШИБКА ЗАПУСКА : tallun.exe  (КодОшибки=2)"},
        {"iview32exe1", "ОШИБКА ЗАПУСКА : i_view32.exe  (КодОшибки=2)"},
        {"mspaintexe1", "ОШИБКА ЗАПУСКА : mspaint.exe  (КодОшибки=5)"},
    };
    PathOverride path(dir + "/bin");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.item);
        prompts.shown.clear();
        trigger(test.item);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "error-dialog");
        EXPECT_EQ(prompts.shown[0].text, test.message);
    }
}

} // namespace
} // namespace zorvik
