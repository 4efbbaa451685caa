// The single-instance guard, with real copies of the program started as separate processes.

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

namespace {

// A copy of the start-up probe under a given directory and file name.
fs::path placeProgram(const fs::path& directory, const std::string& fileName)
{
    fs::create_directories(directory);
    const fs::path target = directory / fileName;
    fs::copy_file(ZORVIK_STARTUP_PROBE, target, fs::copy_options::overwrite_existing);
    return target;
}

class RunningCopy {
public:
    RunningCopy(const fs::path& program, const fs::path& runtimeDirectory)
    {
        int output[2];
        if (::pipe(output) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            ::setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        output_ = output[0];
    }
    ~RunningCopy()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }

    // Whether the kernel lists an exclusive flock held by this process.
    bool holdsLock() const
    {
        std::ifstream locks("/proc/locks");
        std::string line;
        const std::string pid = " " + std::to_string(pid_) + " ";
        while (std::getline(locks, line))
            if (line.find("FLOCK") != std::string::npos && line.find("WRITE") != std::string::npos &&
                line.find(pid) != std::string::npos)
                return true;
        return false;
    }
    bool waitUntilHoldsLock() const
    {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            if (holdsLock())
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // The exit code once the process has ended by itself, or -1 if it is still running after
    // the wait or was ended by a signal.
    int waitForExit()
    {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    void terminate()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        exited_ = true;
    }
    bool running()
    {
        return !exited_ && ::waitpid(pid_, nullptr, WNOHANG) == 0;
    }
    // Everything written so far; only complete once the process has ended.
    std::string output() const
    {
        std::string text;
        char buffer[512];
        ::fcntl(output_, F_SETFL, O_NONBLOCK);
        for (ssize_t got; (got = ::read(output_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool exited_ = false;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvik-instance-XXXXXX";
        root_ = ::mkdtemp(pattern);
        runtime_ = root_ / "runtime";
        fs::create_directory(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path runtime_;
};

const std::string kRefusal = "message: Одна копия приложения : \"zorvik\" - уже работает\n";

TEST_F(SingleInstanceTest, SecondCopyFromAnotherDirectoryIsRefusedAndTheFirstGoesOn)
{
    RunningCopy first(placeProgram(root_ / "a", "zorvik"), runtime_);
    ASSERT_TRUE(first.waitUntilHoldsLock());

    for (const char* directory : {"a", "b"}) {
        SCOPED_TRACE(directory);
        const fs::path program = placeProgram(root_ / directory / "again", "zorvik");
        RunningCopy second(program, runtime_);
        EXPECT_EQ(second.waitForExit(), 0);
        EXPECT_EQ(second.output(), kRefusal);
        EXPECT_FALSE(fs::exists(program.parent_path() / "zorvik.ini"));
    }
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.holdsLock());
}

TEST_F(SingleInstanceTest, CopyUnderAnotherNameRunsAlongside)
{
    RunningCopy first(placeProgram(root_ / "a", "zorvik"), runtime_);
    ASSERT_TRUE(first.waitUntilHoldsLock());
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
        first.terminate();
    }
    RunningCopy next(program, runtime_);
    EXPECT_TRUE(next.waitUntilHoldsLock());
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

} // namespace
