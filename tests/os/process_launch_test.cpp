/*
 * Checks the search for a program along PATH and the start of a program that does not stay a child
 * of the caller. A small recording program is installed in a scratch directory and started, and it
 * writes down its arguments, directory, signals and descriptors. The test waits for that record
 * and compares it, as it cannot wait for the process itself. Failures are expected as errno
 * values, with 0 for success.
 */
#include "os/process_launch.h"

#include "tests/common/recording_program.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvik {
namespace {

using namespace testing; // the recording program and the scratch directory

TEST(FindOnPathTest, FirstRunnableMatchInPathOrderWins)
{
    TempDir scratch;
    for (const char* dir : {"a", "b", "c"})
        std::filesystem::create_directory(scratch.file(dir));
    const std::string a = scratch.file("a"), b = scratch.file("b"), c = scratch.file("c");
    // The last argument says whether the copy may be run. These copies are only searched for, so
    // their record goes to /dev/null.
    installRecordingProgram(a, "viewer", "/dev/null", false);
    installRecordingProgram(b, "viewer", "/dev/null", true);
    installRecordingProgram(c, "viewer", "/dev/null", true);
    installRecordingProgram(a, "locked", "/dev/null", false);

    struct Case {
        std::string path;
        std::string name;
        std::string expectedPath;
        int expectedError;
    };
    // EACCES tells a match that may not be run from no match at all, which gives ENOENT.
    const Case cases[] = {
        {a + ":" + b + ":" + c, "viewer", b + "/viewer", 0}, // a's copy cannot run
        {c + "/:" + b, "viewer", c + "/viewer", 0},          // a trailing slash is fine
        {a + ":" + b, "locked", "", EACCES},                 // found, but nowhere runnable
        {a + ":" + b, "absent", "", ENOENT},
        {a, "", "", ENOENT},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path + " / " + test.name);
        PathOverride path(test.path);
        const ProgramSearch found = findOnPath(test.name);
        EXPECT_EQ(found.error, test.expectedError);
        EXPECT_EQ(found.path, test.expectedPath);
    }
}

TEST(StartDetachedTest, ArgumentsArriveVerbatimInTheGivenWorkingDirectory)
{
    TempDir scratch;
    std::filesystem::create_directory(scratch.file("work dir"));
    const std::string record = scratch.file("record");
    const std::string program = installRecordingProgram(scratch.file(""), "recorder", record);

    // No shell sees these: globs, variables, quotes and blanks stay as they are.
    const std::vector<std::string> arguments{"recorder", "two words", "*", "$HOME", "'quoted'", "", " edge "};
    ASSERT_EQ(startDetached(program, arguments, scratch.file("work dir")), 0);

    const auto started = waitForRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->workingDirectory, physicalPath(scratch.file("work dir")));
    // The first argument is the program's own name, which the record leaves out.
    EXPECT_EQ(started->arguments, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

TEST(StartDetachedTest, ProgramStartsCleanAndIsNotOurChild)
{
    TempDir scratch;
    const std::string record = scratch.file("record");
    const std::string program = installRecordingProgram(scratch.file(""), "recorder", record);

    // What a caller may leave behind: a blocked signal, an ignored one, an inheritable descriptor.
    sigset_t blocked, previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);
    struct sigaction ignore {
    }, previousAction{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &previousAction), 0);
    constexpr int kLeakedFd = 57;
    const int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull, 0);
    // The copy made by dup2 has no close-on-exec flag, so the program would inherit it unless the
    // start prevents that.
    ASSERT_EQ(::dup2(devNull, kLeakedFd), kLeakedFd);

    // Kept and checked only after the cleanup, because an ASSERT here would leave the signal and
    // descriptor changes to later tests.
    const int error = startDetached(program, {"recorder"}, "");
    // The middle process has been reaped and the program belongs to someone else.
    errno = 0;
    // ECHILD means no child at all, neither running nor zombie; a child still running would give
    // 0.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    ::close(kLeakedFd);
    ::close(devNull);
    ::sigaction(SIGUSR2, &previousAction, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ASSERT_EQ(error, 0);

    const auto started = waitForRecord(record);
    ASSERT_TRUE(started);
    // Only the ordinary signals are ours to judge: the C library keeps its two internal ones ignored
    // in every program it spawns.
    EXPECT_EQ(started->signalState.substr(0, 23), "SigBlk:0000000000000000");
    const auto ignoredAt = started->signalState.find("SigIgn:");
    ASSERT_NE(ignoredAt, std::string::npos);
    const unsigned long long ignored = std::stoull(started->signalState.substr(ignoredAt + 7), nullptr, 16);
    // Signal n is bit n - 1, so this keeps bits 0 to 30, the signals 1 to 31, SIGUSR2 among them.
    EXPECT_EQ(ignored & ((1ull << 31) - 1), 0u) << started->signalState;
    EXPECT_EQ(started->openDescriptors.count(kLeakedFd), 0u);
    // Equal ids mean that the program leads a session of its own.
    EXPECT_EQ(started->sessionId, started->pid);
    // An empty working directory stands for the caller's current one.
    EXPECT_EQ(started->workingDirectory, physicalPath(std::filesystem::current_path().string()));
    EXPECT_TRUE(started->arguments.empty());
}

TEST(StartDetachedTest, FailuresComeBackAsErrno)
{
    TempDir scratch;
    const std::string runnable = installRecordingProgram(scratch.file(""), "runnable", "/dev/null");
    const std::string locked = installRecordingProgram(scratch.file(""), "locked", "/dev/null", false);

    struct Case {
        std::string executable;
        std::string workingDirectory;
        int expectedError;
    };
    // In the last row the program could run, so its ENOENT comes from the working directory.
    const Case cases[] = {
        {scratch.file("absent"), "", ENOENT},
        {locked, "", EACCES},
        {runnable, scratch.file("no such directory"), ENOENT},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.executable + " in " + test.workingDirectory);
        EXPECT_EQ(startDetached(test.executable, {"x"}, test.workingDirectory), test.expectedError);
    }
    // A failed start must leave no child to reap either.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

} // namespace
} // namespace zorvik
