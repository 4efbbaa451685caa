/*
 * Checks the two launch routines, with and without parameters, from the program text to a started
 * process or a reported failure. Success is judged by the record that the installed program
 * writes, failure by the events that RecordingFeedback collects. Most tests narrow PATH to scratch
 * directories, so that a program of the machine cannot be found by accident.
 */
#include "os/shell_launch.h"

#include "tests/common/recording_program.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>

namespace zorvik {
namespace {

using namespace testing; // the recording program and the scratch directory

// The window side of a launch: records what the user would have seen and heard.
class RecordingFeedback : public LaunchFeedback {
public:
    // In order of arrival, because the beep must come before the dialog.
    std::vector<std::string> events;

    void showMessage(const std::string& text) override { events.push_back("message: " + text); }
    void showErrorDialog(const std::string& text) override { events.push_back("error dialog: " + text); }
    void beep() override { events.push_back("beep"); }
    // A launch must not get here: the call itself fails the test, and the 0 is there only because
    // a value has to be returned.
    int openDocument(const std::string&, std::uint16_t) override
    {
        ADD_FAILURE() << "programs are started directly, never as documents";
        return 0;
    }
};

enum class Routine { Run, RunWithParams };

// Lets one table drive both routines. Run has no parameters to pass on, so the text is dropped for
// it.
bool launch(Routine routine, bool showMessages, LaunchFeedback& feedback, const std::string& program,
            const std::string& parameters)
{
    return routine == Routine::Run ? launchProgram(showMessages, feedback, program, 5)
                                   : launchProgramWithParameters(showMessages, feedback, program, parameters, 3);
}

// "{dir}" in a case stands for the test's scratch directory.
std::string expand(std::string text, const std::string& dir)
{
    // The search goes on behind the inserted text, so a directory name that contained the marker
    // could not make it loop for ever. The marker is 5 characters long.
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
        text.replace(at, 5, dir);
    return text;
}

class ShellLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The physical path, since recorded working directories are compared in that form and the
        // temporary directory may be reached through a link.
        dir = physicalPath(scratch.file(""));
        std::filesystem::create_directory(dir + "/bin");
        std::filesystem::create_directory(dir + "/empty");
        record = dir + "/record";
    }

    TempDir scratch;
    std::string dir;
    std::string record;
};

TEST_F(ShellLaunchTest, StartedProgramGetsTrimmedParameterAsOneArgumentInTheProgramsDirectory)
{
    struct Case {
        Routine routine;
        std::string installedAs; // in {dir}/bin, which is the whole PATH
        std::string program;
        std::string parameters;
        std::vector<std::string> expectedArguments;
        std::string expectedDirectory; // empty: the caller's current directory
    };
    // Over 300 bytes with a blank in the middle, which must still arrive as a single argument.
    const std::string longName = "{dir}/" + std::string(150, 'a') + " " + std::string(150, 'b') + ".jpg";
    // A name with .exe also finds a program installed without it, as i_view32.exe finds i_view32.
    // A program given with its directory runs there, one found through PATH runs in the caller's
    // directory. Parameters of blanks alone give no argument rather than an empty one.
    const Case cases[] = {
        {Routine::RunWithParams,
         "i_view32.exe",
         "  i_view32.exe  ",
         "   {dir}/a picture.jpg  ",
         {"{dir}/a picture.jpg"},
         ""},
        {Routine::RunWithParams, "i_view32", "i_view32.exe", "x.jpg", {"x.jpg"}, ""},
        {Routine::RunWithParams, "viewer", " {dir}/bin/viewer", "p", {"p"}, "{dir}/bin"},
        {Routine::RunWithParams, "viewer", "viewer", "   ", {}, ""},
        // Texts past 255 bytes pass whole.
        {Routine::RunWithParams, "viewer", "viewer", longName, {longName}, ""},
        {Routine::Run, "tallun.exe", "tallun.exe", "", {}, ""},
        {Routine::Run, "tallun", "tallun.exe", "", {}, ""},
    };
    PathOverride path(dir + "/bin");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.program + " / " + test.parameters);
        // Emptied for each row, so a program from an earlier row cannot be found instead. The old
        // record goes too, or it could be taken for the new one.
        std::filesystem::remove_all(dir + "/bin");
        std::filesystem::create_directory(dir + "/bin");
        std::filesystem::remove(record);
        installRecordingProgram(dir + "/bin", test.installedAs, record);

        RecordingFeedback feedback;
        EXPECT_TRUE(launch(test.routine, true, feedback, expand(test.program, dir), expand(test.parameters, dir)));
        EXPECT_TRUE(feedback.events.empty());
        // Nothing of ours is left to reap: neither a zombie nor a child still running.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

        const auto started = waitForRecord(record);
        ASSERT_TRUE(started);
        std::vector<std::string> expectedArguments;
        for (const std::string& argument : test.expectedArguments)
            expectedArguments.push_back(expand(argument, dir));
        EXPECT_EQ(started->arguments, expectedArguments);
        const std::string expectedDirectory = test.expectedDirectory.empty()
                                                  ? physicalPath(std::filesystem::current_path().string())
                                                  : expand(test.expectedDirectory, dir);
        EXPECT_EQ(started->workingDirectory, expectedDirectory);
    }
}

TEST_F(ShellLaunchTest, RelativeProgramPathIsFoundFromTheCallersDirectory)
{
    installRecordingProgram(dir + "/bin", "viewer", record);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    RecordingFeedback feedback;
    const bool started = launchProgramWithParameters(true, feedback, "bin/viewer", "x", 3);
    // The current directory belongs to the whole process, so it is put back before an ASSERT can
    // leave the test.
    std::filesystem::current_path(previous);

    EXPECT_TRUE(started);
    EXPECT_TRUE(feedback.events.empty());
    const auto launched = waitForRecord(record);
    ASSERT_TRUE(launched);
    // The path is looked up from the caller's directory, yet the program runs in the directory
    // that holds it.
    EXPECT_EQ(launched->workingDirectory, dir + "/bin");
    EXPECT_EQ(launched->arguments, std::vector<std::string>{"x"});
}

TEST_F(ShellLaunchTest, FailureSoundsThenShowsTheProgramAsPassedWithTheShellCode)
{
    // Present but not runnable; it would write the record if it were started after all.
    installRecordingProgram(dir + "/bin", "locked", record, false);
    struct Case {
        Routine routine;
        std::string program;
        int code;
    };
    // Code 2 is for a program that is not found, 3 for a path whose directory is missing, and 5
    // for something that exists but cannot be run, which includes the directory {dir}/bin/ itself.
    const Case cases[] = {
        {Routine::RunWithParams, "  nosuch.exe ", 2},
        {Routine::Run, "nosuch.exe", 2},
        {Routine::Run, "", 2},
        {Routine::Run, "{dir}/missing", 2},
        {Routine::Run, "{dir}/no such directory/tool", 3},
        {Routine::Run, "locked", 5},
        {Routine::RunWithParams, "locked.exe", 5},
        {Routine::Run, "{dir}/bin/", 5},
    };
    // The empty directory comes first, so the search has to go on past it to reach locked.
    PathOverride path(dir + "/empty:" + dir + "/bin");
    for (const Case& test : cases) {
        const std::string program = expand(test.program, dir);
        SCOPED_TRACE(program);
        RecordingFeedback feedback;
        EXPECT_FALSE(launch(test.routine, true, feedback, program, "x"));
        // The dialog keeps the blanks of "  nosuch.exe " as they were passed.
        const std::vector<std::string> expected{
            "beep", "error dialog: ОШИБКА ЗАПУСКА : " + program + "  (КодОшибки=" + std::to_string(test.code) + ")"};
        EXPECT_EQ(feedback.events, expected);

        // With messages off the result is still false, but there is neither sound nor dialog.
        RecordingFeedback silent;
        EXPECT_FALSE(launch(test.routine, false, silent, program, "x"));
        EXPECT_TRUE(silent.events.empty());
    }
    // Checked after all rows: no failed launch may have run the program.
    EXPECT_FALSE(std::filesystem::exists(record));
}

} // namespace
} // namespace zorvik
