/*
 * Checks the lock that lets one copy of the program run per name, and the choice of directory for
 * its file. Locks are taken in forked children, because a lock goes when its process ends:
 * LockHolder keeps one child alive with the lock, and acquireInNewProcess plays a short-lived
 * rival. The fixture points the runtime, temporary and home variables into a scratch directory.
 * Children inherit the environment at the fork, so a test must change a variable before it creates
 * them.
 */
#include "os/instance_lock.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvik {
namespace {

namespace fs = std::filesystem;

// Runs the acquire in a new process, as a second start of the program would.
InstanceLockResult acquireInNewProcess(const std::string& name)
{
    // The child leaves through _exit, so it runs no exit handlers and does not flush output
    // buffered by the test process. A lock it did get ends with it and does not hinder later
    // attempts.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(static_cast<int>(acquireInstanceLock(name)));
    int status = 0;
    ::waitpid(child, &status, 0);
    // The result travels as the exit status, which has a meaning only after a normal exit.
    EXPECT_TRUE(WIFEXITED(status));
    return static_cast<InstanceLockResult>(WEXITSTATUS(status));
}

// A process that takes the lock and then keeps running until told to end, optionally by turning
// into an outside program (`cat`, which runs until its input closes).
class LockHolder {
public:
    // Returns only after the child has reported its result, so the caller can start a rival at
    // once. The report pipe carries that result as one byte, closing the stop pipe tells the child
    // to end, and echo brings back the output of the outside program.
    LockHolder(const std::string& name, bool becomeOutsideProgram)
    {
        int report[2];
        int stop[2];
        int echo[2];
        // Closes itself at the exec, since the outside program has no use for it.
        EXPECT_EQ(::pipe2(report, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe(stop), 0);
        EXPECT_EQ(::pipe(echo), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            ::close(stop[1]);
            ::close(echo[0]);
            // Taken after the fork, so the child is the holder and the test process never has the
            // lock.
            const auto result = static_cast<char>(acquireInstanceLock(name));
            if (::write(report[1], &result, 1) != 1)
                ::_exit(100);
            if (becomeOutsideProgram) {
                ::dup2(stop[0], STDIN_FILENO);
                ::dup2(echo[1], STDOUT_FILENO);
                ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
                ::_exit(101);
            }
            char ignored;
            // read gives 0 once the last write end of the stop pipe is closed, which ends the loop
            // and the process.
            while (::read(stop[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(stop[0]);
        ::close(echo[1]);
        stopWriteEnd_ = stop[1];
        char result = -1;
        EXPECT_EQ(::read(report[0], &result, 1), 1);
        result_ = static_cast<InstanceLockResult>(result);
        if (becomeOutsideProgram) {
            // Only once the outside program answers has the exec, and the closing of descriptors
            // that goes with it, fully completed.
            char echoed = 0;
            EXPECT_EQ(::write(stopWriteEnd_, "x", 1), 1);
            EXPECT_EQ(::read(echo[0], &echoed, 1), 1);
            EXPECT_EQ(echoed, 'x');
        }
        ::close(report[0]);
        ::close(echo[0]);
    }

    // Ends the child even when a failed ASSERT leaves the test early.
    ~LockHolder() { end(); }

    InstanceLockResult result() const { return result_; }
    // With WNOHANG, waitpid gives 0 while the child still runs; one that had ended would be reaped
    // by this call.
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // Closing the write end means end of input both for the read loop and for cat. Waiting
    // afterwards makes sure that the process, and its lock with it, is gone before the caller goes
    // on.
    void end()
    {
        if (pid_ <= 0)
            return;
        ::close(stopWriteEnd_);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call do nothing, so the destructor may follow an explicit end().
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int stopWriteEnd_ = -1;
    InstanceLockResult result_ = InstanceLockResult::Failed;
};

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(runtimeDir_);
        fs::create_directory(tmpDir_);
        // Owner-only access makes this directory usable for the lock; a later test opens it to
        // others to force the fallback.
        fs::permissions(runtimeDir_, fs::perms::owner_all, fs::perm_options::replace);
        // All four are saved before the first is changed, so TearDown can give later tests the old
        // environment.
        saveVariable("XDG_RUNTIME_DIR", savedRuntime_);
        saveVariable("TMPDIR", savedTmp_);
        saveVariable("HOME", savedHome_);
        saveVariable("XDG_CACHE_HOME", savedCache_);
        ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        ::setenv("TMPDIR", tmpDir_.c_str(), 1);
        ::setenv("HOME", homeDir_.c_str(), 1);
        ::unsetenv("XDG_CACHE_HOME");
    }

    void TearDown() override
    {
        restoreVariable("XDG_RUNTIME_DIR", savedRuntime_);
        restoreVariable("TMPDIR", savedTmp_);
        restoreVariable("HOME", savedHome_);
        restoreVariable("XDG_CACHE_HOME", savedCache_);
    }

    fs::path fallbackDir() const { return homeDir_ / ".cache" / "zorvik"; }
    // The name a lock under the shared temporary directory would have: predictable, so anyone can
    // create it first.
    fs::path sharedDir() const { return tmpDir_ / ("zorvik-" + std::to_string(::geteuid())); }

    // Members are initialised in the order of declaration, so the scratch directory must stay
    // ahead of the paths built from it.
    testing::TempDir scratchDir_;
    const fs::path& scratch_ = scratchDir_.path();
    const fs::path runtimeDir_ = scratch_ / "runtime";
    const fs::path tmpDir_ = scratch_ / "tmp";
    // Not created in SetUp, so a lock in the fallback directory also shows that missing parents
    // are made.
    const fs::path homeDir_ = scratch_ / "home";

private:
    // An unset variable leaves saved without a value, which keeps it apart from one set to an
    // empty text; restoring then unsets it.
    static void saveVariable(const char* name, std::optional<std::string>& saved)
    {
        if (const char* value = std::getenv(name))
            saved = value;
    }
    static void restoreVariable(const char* name, const std::optional<std::string>& saved)
    {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> savedRuntime_, savedTmp_, savedHome_, savedCache_;
};

TEST_F(InstanceLockTest, OneHolderPerNameUntilItEnds)
{
    LockHolder first("zorvik", false);
    ASSERT_EQ(first.result(), InstanceLockResult::Acquired);

    EXPECT_EQ(acquireInNewProcess("zorvik"), InstanceLockResult::AlreadyRunning);
    // Another name is another lock, free even while the first is held.
    EXPECT_EQ(acquireInNewProcess("zorvik-copy"), InstanceLockResult::Acquired);

    first.end();
    EXPECT_EQ(acquireInNewProcess("zorvik"), InstanceLockResult::Acquired);
}

TEST_F(InstanceLockTest, LockFileIsPrivateToTheUser)
{
    LockHolder holder("zorvik", false);
    ASSERT_EQ(holder.result(), InstanceLockResult::Acquired);
    const auto perms = fs::status(runtimeDir_ / "zorvik.lock").permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(InstanceLockTest, ProgramsStartedByTheHolderDoNotKeepTheLock)
{
    LockHolder holder("zorvik", true);
    ASSERT_EQ(holder.result(), InstanceLockResult::Acquired);
    // The holder's process now runs an outside program; the lock went with the exec.
    EXPECT_EQ(acquireInNewProcess("zorvik"), InstanceLockResult::Acquired);
    // Without this check the lock might be free merely because the holder had ended.
    EXPECT_TRUE(holder.running());
}

TEST_F(InstanceLockTest, WithoutUsableRuntimeDirectoryUsesPrivateDirectoryOfItsOwn)
{
    // Both a missing variable and a directory with mode 0777 must lead to the fallback under the
    // home directory.
    for (const bool runtimeSet : {false, true}) {
        SCOPED_TRACE(runtimeSet ? "runtime directory open to others" : "no runtime directory");
        if (runtimeSet) {
            fs::permissions(runtimeDir_, fs::perms::all, fs::perm_options::replace);
            ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        // A name for each round, so a file left by the first cannot satisfy the checks of the
        // second.
        const std::string name = runtimeSet ? "second" : "first";
        LockHolder holder(name, false);
        ASSERT_EQ(holder.result(), InstanceLockResult::Acquired);
        EXPECT_EQ(acquireInNewProcess(name), InstanceLockResult::AlreadyRunning);

        EXPECT_TRUE(fs::exists(fallbackDir() / (name + ".lock")));
        EXPECT_FALSE(fs::exists(runtimeDir_ / (name + ".lock")));
        EXPECT_EQ(fs::status(fallbackDir()).permissions(), fs::perms::owner_all);
    }
}

TEST_F(InstanceLockTest, RefusesAPrivateDirectoryThatIsNotPrivate)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    struct Tampering {
        const char* what;
        void (*apply)(const fs::path& directory, const fs::path& elsewhere);
    };
    const Tampering tamperings[] = {
        {"open to others",
         [](const fs::path& directory, const fs::path&) {
             fs::create_directory(directory);
             // Set explicitly, because the umask may take bits away when a directory is created.
             fs::permissions(directory, fs::perms::all, fs::perm_options::replace);
         }},
        {"a link to another directory",
         [](const fs::path& directory, const fs::path& elsewhere) {
             fs::create_directory(elsewhere);
             // The target itself is private, so the refusal can only be due to the link.
             fs::permissions(elsewhere, fs::perms::owner_all, fs::perm_options::replace);
             fs::create_directory_symlink(elsewhere, directory);
         }},
        {"a regular file",
         [](const fs::path& directory, const fs::path&) { std::fclose(std::fopen(directory.c_str(), "w")); }},
    };
    for (const auto& tampering : tamperings) {
        SCOPED_TRACE(tampering.what);
        const fs::path elsewhere = scratch_ / "elsewhere";
        // Only the parent is made, which leaves the place of the private directory free for the
        // tampering.
        fs::create_directories(fallbackDir().parent_path());
        tampering.apply(fallbackDir(), elsewhere);

        EXPECT_EQ(acquireInNewProcess("zorvik"), InstanceLockResult::NoPrivateDirectory);
        // In the link case this shows that no lock file was written through the link.
        EXPECT_FALSE(fs::exists(elsewhere / "zorvik.lock"));
        std::string problem;
        // Called in the test process, since the text could not come back through an exit status.
        // The expected refusal leaves no lock behind for the next round.
        EXPECT_EQ(acquireInstanceLock("zorvik", &problem), InstanceLockResult::NoPrivateDirectory);
        EXPECT_NE(problem.find(fallbackDir().string()), std::string::npos) << problem;

        // For a link this removes the link alone, so its target needs a removal of its own.
        fs::remove_all(fallbackDir());
        fs::remove_all(elsewhere);
    }
}

// Tests run as root, so "someone else" is the user nobody: the directory a lock under the temporary
// directory would use is already theirs.
TEST_F(InstanceLockTest, DirectoryTakenByAnotherUserInTheSharedPlaceDoesNotStopTheLock)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_directory(sharedDir());
    fs::permissions(sharedDir(), fs::perms::owner_all, fs::perm_options::replace);
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(sharedDir().c_str(), nobody, nobody), 0);

    LockHolder holder("zorvik", false);
    ASSERT_EQ(holder.result(), InstanceLockResult::Acquired);
    EXPECT_EQ(acquireInNewProcess("zorvik"), InstanceLockResult::AlreadyRunning);
    EXPECT_TRUE(fs::exists(fallbackDir() / "zorvik.lock"));
    // An iterator over an empty directory equals the end iterator, so this shows that nothing was
    // put there.
    EXPECT_EQ(fs::directory_iterator(sharedDir()), fs::directory_iterator());
    // The socket lies beside the lock file, in the same fallback directory.
    EXPECT_EQ(instanceChannelPath("zorvik"), (fallbackDir() / "zorvik.socket").string());
}

TEST_F(InstanceLockTest, NameThatIsNotAFileNameFails)
{
    // The slash would lead the lock file out of the chosen directory.
    EXPECT_EQ(acquireInNewProcess("../zorvik"), InstanceLockResult::Failed);
}

} // namespace
} // namespace zorvik
