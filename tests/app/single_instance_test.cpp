// The single-instance guard, with real copies of the program started as separate processes.

#include "tests/app/running_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using zorvik::testing::placeProgram;
using zorvik::testing::RunningCopy;

namespace {

// Gives each test an empty temporary tree with one runtime directory shared by all the copies it
// starts. Sharing matters because the guard keeps its lock there; copies with different runtime
// directories would not be competing for the same lock file.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvik-instance-XXXXXX";
        root_ = ::mkdtemp(pattern);
        runtime_ = root_ / "runtime";
        fs::create_directory(runtime_);
        // Access is narrowed to the owner whatever the umask left, so that the guard accepts the
        // directory as private.
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path runtime_;
};

// The probe's print adds the "message: " prefix and the final line break; the text between them
// comes from the program.
const std::string kRefusal = "message: Одна копия приложения : \"zorvik\" - уже работает\n";

TEST_F(SingleInstanceTest, SecondCopyFromAnotherDirectoryIsRefusedAndTheFirstGoesOn)
{
    RunningCopy first(placeProgram(root_ / "a", "zorvik"), runtime_);
    ASSERT_TRUE(first.waitUntilHoldsLock());

    // One program lies below the first copy's directory and the other in a separate tree; both
    // keep the file name "zorvik", and both must be refused.
    for (const char* directory : {"a", "b"}) {
        SCOPED_TRACE(directory);
        const fs::path program = placeProgram(root_ / directory / "again", "zorvik");
        RunningCopy second(program, runtime_);
        // A refused start also exits with 0, so only its output tells the refusal from a normal
        // end.
        EXPECT_EQ(second.waitForExit(), 0);
        EXPECT_EQ(second.output(), kRefusal);
        EXPECT_FALSE(fs::exists(program.parent_path() / "zorvik.ini"));
    }
    EXPECT_TRUE(first.running());
    // Confirms through the kernel's lock list that the refused starts did not take the lock away
    // from the first copy.
    EXPECT_TRUE(first.holdsLock());
}

TEST_F(SingleInstanceTest, CopyUnderAnotherNameRunsAlongside)
{
    RunningCopy first(placeProgram(root_ / "a", "zorvik"), runtime_);
    ASSERT_TRUE(first.waitUntilHoldsLock());
    // Directory and runtime directory are the same as for the first copy; only the file name
    // differs, so the name alone must separate the two locks.
    RunningCopy other(placeProgram(root_ / "a", "zorvik-copy"), runtime_);
    EXPECT_TRUE(other.waitUntilHoldsLock());
    EXPECT_TRUE(other.running());
}

TEST_F(SingleInstanceTest, NewStartSucceedsOnceTheFirstHasEnded)
{
    const fs::path program = placeProgram(root_ / "a", "zorvik");
    {
        RunningCopy first(program, runtime_);
        ASSERT_TRUE(first.waitUntilHoldsLock());
        // SIGKILL leaves the copy no chance to clean up. The kernel releases the flock with the
        // process, so a leftover lock file must not block the next start.
        first.terminate();
    }
    RunningCopy next(program, runtime_);
    EXPECT_TRUE(next.waitUntilHoldsLock());
    // This copy is still running, so the check covers only what it has printed up to now.
    EXPECT_EQ(next.output(), "");
}

TEST_F(SingleInstanceTest, GuardThatCannotBeSetUpSaysSoAndEndsWithZero)
{
    // A directory where the lock file belongs: the lock cannot be made.
    fs::create_directory(runtime_ / "zorvik.lock");
    RunningCopy copy(placeProgram(root_ / "a", "zorvik"), runtime_);
    EXPECT_EQ(copy.waitForExit(), 0);
    EXPECT_EQ(copy.output(), "message: Ошибка выделения памяти\n");
}

// No private runtime directory, and the one in the user's cache taken by someone else (tests run as
// root; the other user is nobody): the start says plainly that it cannot check, naming the directory.
TEST_F(SingleInstanceTest, NoPrivateDirectoryForTheLockIsSaidPlainly)
{
    // Opening the directory to all users makes it unfit as a private one, which sends the guard to
    // the cache directory under HOME.
    fs::permissions(runtime_, fs::perms::all, fs::perm_options::replace);
    const fs::path taken = root_ / "home" / ".cache" / "zorvik";
    fs::create_directories(taken);
    // Changing the owner needs root; the assertion ends the test here otherwise, before the
    // environment is touched.
    ASSERT_EQ(::chown(taken.c_str(), 65534, 65534), 0);
    // Copied into a string because setenv may invalidate the pointer from getenv. HOME must be
    // changed before the copy is made, as the child inherits the environment at fork.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::unsetenv("XDG_CACHE_HOME");
    RunningCopy copy(placeProgram(root_ / "a", "zorvik"), runtime_);
    // The code is kept for later so that HOME is restored before anything is checked.
    const int exitCode = copy.waitForExit();
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(copy.output(), "message: Не удаётся проверить, запущена ли уже программа: " + taken.string() +
                                 " belongs to another user\n");
}

} // namespace
