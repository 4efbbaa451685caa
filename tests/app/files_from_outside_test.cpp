// File names given to the real program: on its command line, and by a second start while it runs.

#include "app/command_line.h"
#include "settings/settings_store.h"
#include "tests/app/running_copy.h"
#include "tests/common/picture_files.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

using testing::placeProgram;
using testing::RunningCopy;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test a fresh directory tree with a runtime directory, a placed program and a settings
// file whose three panes name existing pictures. The tests watch the program from outside, by
// polling the settings file for the names it stores and by reading its output pipe.
class FilesFromOutsideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name into this array, so it cannot be a string literal
        // pointer.
        char pattern[] = "/tmp/zorvik-outside-XXXXXX";
        root_ = ::mkdtemp(pattern);
        runtime_ = root_ / "runtime";
        fs::create_directory(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        program_ = placeProgram(root_ / "program", "zorvik");
        for (int pane = 1; pane <= 3; ++pane) {
            remembered_.push_back((root_ / ("remembered" + std::to_string(pane) + ".bmp")).string());
            given_.push_back((root_ / ("given " + std::to_string(pane) + ".bmp")).string());
            testing::writeTestBmp(remembered_.back(), 4, 4);
            testing::writeTestBmp(given_.back(), 5, 5);
            writeIniValue(settings(), "FILE_" + std::to_string(pane), "FileName", remembered_.back());
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string settings() const { return (root_ / "program" / "zorvik.ini").string(); }
    // A missing key reads as an empty string, which never equals one of the picture paths.
    std::string remembered(int pane) const
    {
        return readIniValue(settings(), "FILE_" + std::to_string(pane), "FileName", "");
    }
    // Waits until the running copy remembers `expected` for the pane.
    bool waitUntilRemembered(int pane, const std::string& expected) const
    {
        // Only the sleeps are counted: 30 s in steps of 20 ms makes 1500 checks, and the time the
        // checks take comes on top.
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            if (remembered(pane) == expected)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    bool waitForChannel() const
    {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            if (fs::exists(runtime_ / "zorvik.socket"))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    fs::path root_, runtime_, program_;
    std::vector<std::string> remembered_, given_;
};

TEST_F(FilesFromOutsideTest, NamesOnTheCommandLineFillThePanesFromTheFirstAndAreRemembered)
{
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        // The previous round leaves given names in the settings, so all three panes are reset
        // before the next start.
        for (int pane = 1; pane <= 3; ++pane)
            writeIniValue(settings(), "FILE_" + std::to_string(pane), "FileName", remembered_[pane - 1]);
        // For count 2 the arguments are given_[0] and given_[1]: panes 1 and 2 must take them
        // while pane 3 keeps its remembered name.
        RunningCopy copy(program_, runtime_, std::vector<std::string>(given_.begin(), given_.begin() + count));
        // Waits for the last named pane, because the loop below reads each pane once without
        // waiting.
        ASSERT_TRUE(waitUntilRemembered(count, given_[count - 1]));
        for (int pane = 1; pane <= 3; ++pane)
            EXPECT_EQ(remembered(pane), pane <= count ? given_[pane - 1] : remembered_[pane - 1]);
        EXPECT_TRUE(copy.running());
        copy.terminate();
        // Read after the process has ended, so an empty text means that nothing was printed at
        // all.
        EXPECT_EQ(copy.output(), "");
    }
}

TEST_F(FilesFromOutsideTest, BadNameOnTheCommandLineIsReportedAndTheProgramRunsOn)
{
    const std::string missing = (root_ / "no such picture.jpg").string();
    RunningCopy copy(program_, runtime_, {missing, given_[1]});
    ASSERT_TRUE(waitUntilRemembered(2, given_[1]));
    // Allows the copy a further moment in which to print or exit, since output() returns only what
    // is already in the pipe.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(copy.running());
    const std::string output = copy.output();
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(output.rfind("error: ", 0), 0u) << output;
    EXPECT_NE(output.find(missing), std::string::npos) << output;
    // The bad name still uses up its position: pane 1 keeps its remembered picture and the good
    // second name goes to pane 2.
    EXPECT_EQ(remembered(1), remembered_[0]);
}

TEST_F(FilesFromOutsideTest, SecondStartWithNamesHandsThemToTheRunningCopyAndEndsQuietly)
{
    RunningCopy first(program_, runtime_);
    // Lock and channel are awaited first, so that the second start meets a copy that already holds
    // the instance and has created its socket.
    ASSERT_TRUE(first.waitUntilHoldsLock());
    ASSERT_TRUE(waitForChannel());
    ASSERT_TRUE(waitUntilRemembered(1, remembered_[0]));

    // Started from another directory with a relative name: the running copy gets the full path.
    const fs::path elsewhere = root_ / "elsewhere";
    const fs::path again = placeProgram(elsewhere, "zorvik");
    const std::string previous = fs::current_path();
    // The child inherits the working directory at fork, so the change has to last only until the
    // RunningCopy constructor returns.
    fs::current_path(root_);
    RunningCopy second(again, runtime_, {fs::path(given_[0]).filename().string(), given_[2]});
    fs::current_path(previous);
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(second.output(), "");
    // A start that hands its names over must not create settings beside its own program file.
    EXPECT_FALSE(fs::exists(elsewhere / "zorvik.ini"));

    // Panes follow the order of the arguments, not the number in the file name: given_[2] comes
    // second and lands in pane 2, leaving pane 3 alone.
    EXPECT_TRUE(waitUntilRemembered(2, given_[2]));
    EXPECT_EQ(remembered(1), given_[0]);
    EXPECT_EQ(remembered(3), remembered_[2]);
    EXPECT_TRUE(first.running());
    EXPECT_EQ(first.output(), "");
}

TEST_F(FilesFromOutsideTest, OnABusyMachineASecondStartHandsItsNamesOverEvenToACopyTooSlowToAnswer)
{
    RunningCopy first(program_, runtime_);
    ASSERT_TRUE(first.waitUntilHoldsLock());
    ASSERT_TRUE(waitForChannel());
    ASSERT_TRUE(waitUntilRemembered(1, remembered_[0]));
    // The load lasts until the end of the test, so the running copy and both later starts compete
    // for the cores.
    testing::BusyMachine busy;

    RunningCopy second(program_, runtime_, {given_[0]});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(second.output(), "");
    EXPECT_TRUE(waitUntilRemembered(1, given_[0]));

    // The running copy gets no time at all until the later start has ended: that start leaves
    // its name in the channel and ends quietly, not refused, and the copy opens it once it runs.
    first.pause();
    RunningCopy third(program_, runtime_, {given_[1]});
    const int ended = third.waitForExit();
    // Resumed before the results are checked, because the wait for pane 1 below can succeed only
    // once this copy runs again.
    first.resume();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(third.output(), "");
    EXPECT_TRUE(waitUntilRemembered(1, given_[1]));
    EXPECT_TRUE(first.running());
    EXPECT_EQ(first.output(), "");
}

TEST(CommandLineTest, NamesBecomeFullPathsAndFileLinksTheirFiles)
{
    const QString here = QDir::currentPath();
    EXPECT_EQ(fileNamesFromCommandLine({"zorvik"}), QStringList());
    // The program's own name is skipped, the relative name gets the current directory, the
    // absolute one stays, the empty argument is dropped, and the link loses its scheme and has
    // %D0%BA decoded as UTF-8.
    EXPECT_EQ(fileNamesFromCommandLine({"zorvik", "a.jpg", "/x/b c.bmp", "", "file:///y/%D0%BA.jpg"}),
              (QStringList{here + "/a.jpg", "/x/b c.bmp", QString::fromUtf8("/y/к.jpg")}));
}

} // namespace
} // namespace zorvik
