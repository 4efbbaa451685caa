/*
 * Tests replacing a file as a whole and reading one up to a ceiling, each test in its own scratch
 * directory. A replacement must leave either the complete old content or the complete new one, so
 * most tests read the target back and then list the directory to show that no temporary file
 * remains. Work that needs another user or a resource limit runs in a forked child, which reports
 * through its exit status. Some tests give files to another user with chown, which needs root.
 */
#include "os/atomic_file.h"
#include "os/file_contents.h"
#include "tests/common/case_names.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvik {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    static void writeFile(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const fs::path& path) { return readFileContents(path.string(), 1 << 20).bytes; }
    // Collected in a set because directory iteration has no fixed order. Names starting with a dot
    // are included, so leftover temporaries show up.
    std::set<std::string> entries(const fs::path& directory) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Must stay declared before dir_, which refers to a path inside it and is initialised second.
    testing::TempDir scratch_;
    const fs::path& dir_ = scratch_.path();
};

TEST_F(AtomicFileTest, CreatesANewFile)
{
    const fs::path target = dir_ / "settings.ini";
    ASSERT_TRUE(replaceFileContents(target.string(), "[A]\nk=v\n"));
    EXPECT_EQ(readFile(target), "[A]\nk=v\n");
    EXPECT_EQ(entries(dir_), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, ReplacementKeepsThePermissionBits)
{
    const fs::path target = dir_ / "settings.ini";
    writeFile(target, "old");
    // Mode 0640. A new file under the common umask 022 would get 0644, so the bits must have been
    // taken from the old file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);

    ASSERT_TRUE(replaceFileContents(target.string(), "new"));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, WritesThroughALinkToItsTarget)
{
    fs::create_directory(dir_ / "real");
    writeFile(dir_ / "real" / "settings.ini", "old");
    // The relative target is resolved from the directory of the link, not from the working
    // directory of the test.
    fs::create_symlink("real/settings.ini", dir_ / "settings.ini");

    ASSERT_TRUE(replaceFileContents((dir_ / "settings.ini").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.ini"));
    EXPECT_EQ(readFile(dir_ / "real" / "settings.ini"), "new");
    EXPECT_EQ(entries(dir_ / "real"), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, RefusesWhatIsNotARegularFileAndLeavesNothingBehind)
{
    fs::create_directory(dir_ / "adir");
    // A link to itself cannot be resolved. Together with a directory and a path that runs through
    // a plain file, it gives three different reasons to refuse.
    fs::create_symlink("loop", dir_ / "loop");
    writeFile(dir_ / "plain", "x");
    for (const char* name : {"adir", "loop", "plain/below"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(replaceFileContents((dir_ / name).string(), "new"));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
    EXPECT_EQ(readFile(dir_ / "plain"), "x");
    EXPECT_EQ(entries(dir_), (std::set<std::string>{"adir", "loop", "plain"}));
}

TEST_F(AtomicFileTest, ReadOnlyFileIsLeftAlone)
{
    // Renaming over a file needs only a writable directory; the file's own read-only mode must
    // still protect it. The superuser ignores permission bits, so then the write runs as nobody.
    constexpr uid_t kNobody = 65534;
    const bool superuser = ::geteuid() == 0;
    const fs::path target = dir_ / "settings.ini";
    writeFile(target, "old");
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    if (superuser) {
        // Everyone may write to the directory, so a refusal has to come from the mode of the file
        // and not from a failed rename.
        fs::permissions(dir_, fs::perms::all, fs::perm_options::replace);
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    }

    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root can no longer change it.
        // Exit status 2 means that this setup failed, 1 that the file was replaced and 0 that the
        // write was refused.
        if (superuser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        ::_exit(replaceFileContents(target.string(), "new") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(dir_), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, WriteFailingPartWayKeepsTheOldFileWhole)
{
    const fs::path target = dir_ / "settings.ini";
    writeFile(target, "old content");

    // A file-size limit makes the write fail part way, as a full disk would; it is set in a child
    // so that this process's own files are not affected.
    const pid_t child = ::fork();
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error that the code has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes fit and 100000 are asked for, so the failure comes after some data could
        // already be written.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(replaceFileContents(target.string(), std::string(100000, 'x')) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(entries(dir_), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, ReadingHasACeilingAndNeverWaits)
{
    writeFile(dir_ / "exact", "12345");
    writeFile(dir_ / "over", "123456");
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "adir");

    const auto exact = readFileContents((dir_ / "exact").string(), 5);
    EXPECT_EQ(exact.status, FileReadStatus::Read);
    EXPECT_EQ(exact.bytes, "12345");
    // One byte over the ceiling fails the whole read; a shortened result is not accepted as
    // success.
    EXPECT_EQ(readFileContents((dir_ / "over").string(), 5).status, FileReadStatus::Failed);
    EXPECT_EQ(readFileContents((dir_ / "fifo").string(), 5).status, FileReadStatus::Failed);
    EXPECT_EQ(readFileContents((dir_ / "adir").string(), 5).status, FileReadStatus::Failed);
    EXPECT_EQ(readFileContents((dir_ / "missing").string(), 5).status, FileReadStatus::Missing);
}

// Tests run as root; "another user" is nobody.
constexpr uid_t kNobody = 65534;

struct SharedLinkCase {
    const char* what;
    // When false, the link itself is handed to nobody, while the file it points to stays ours.
    bool linkIsOurs;
    bool directoryIsNobodys;
    bool followed;
};

void PrintTo(const SharedLinkCase& c, std::ostream* out)
{
    *out << c.what;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SharedDirectoryLinks : public AtomicFileTest, public ::testing::WithParamInterface<SharedLinkCase> {};

// A world-writable sticky directory, like /tmp: a link in it is followed only when it is ours or
// its owner also owns the directory, as the kernel does.
TEST_P(SharedDirectoryLinks, FollowsOnlyLinksTheKernelWouldFollow)
{
    const SharedLinkCase& c = GetParam();
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    if (c.directoryIsNobodys) {
        ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
    }
    const fs::path far = dir_ / "far.txt";
    writeFile(far, "far content");
    const fs::path link = shared / "picture.jpg";
    fs::create_symlink(far, link);
    if (!c.linkIsOurs) {
        // lchown changes the link; chown would follow it and give away far.txt instead.
        ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
    }

    const ReplaceOutcome outcome = replaceFile(link.string(), [](std::ostream& out) { out << "new content"; });

    // A refused link has an outcome of its own, and far.txt must then keep its old content.
    EXPECT_EQ(outcome, c.followed ? ReplaceOutcome::Replaced : ReplaceOutcome::ForeignLink);
    EXPECT_EQ(readFile(far), c.followed ? "new content" : "far content");
    // Even when followed, the link survives: the new content goes to its target and does not take
    // its place.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(entries(dir_), (std::set<std::string>{"far.txt", "shared"}));
    EXPECT_EQ(entries(shared), std::set<std::string>{"picture.jpg"});
}

// Only the first row is refused: the link belongs to nobody while the directory is ours. In the
// third, nobody owns both, which is enough to follow it.
INSTANTIATE_TEST_SUITE_P(Owners, SharedDirectoryLinks,
                         ::testing::Values(SharedLinkCase{"another_users_link", false, false, false},
                                           SharedLinkCase{"own_link", true, false, true},
                                           SharedLinkCase{"link_of_the_directorys_owner", false, true, true},
                                           SharedLinkCase{"own_link_in_another_users_directory", true, true, true}),
                         testing::NameByWhat{});

// A pid that no process has: a child that has ended and been reaped.
pid_t endedProcess()
{
    // Waiting for the child matters: until it is reaped, an ended process keeps its pid and would
    // still count as existing.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicFileTest, TemporaryFileIsNamedAsOursWithTheWritingProcess)
{
    const fs::path target = dir_ / "picture.jpg";
    std::set<std::string> duringTheWrite;
    ASSERT_EQ(replaceFile(target.string(),
                          [&](std::ostream& out) {
                              // Listed from inside the writer, the one moment when the temporary
                              // exists and the target does not, so exactly one name is expected.
                              duringTheWrite = entries(dir_);
                              out << "x";
                          }),
              ReplaceOutcome::Replaced);
    ASSERT_EQ(duringTheWrite.size(), 1u);
    const std::string name = *duringTheWrite.begin();
    // The pid in the name lets a later save tell whether the writer is still running. Only the
    // start and the end of the name are checked; what stands between them is left open.
    const std::string prefix = ".zorvik-tmp-" + std::to_string(::getpid()) + "-";
    EXPECT_EQ(name.substr(0, prefix.size()), prefix) << name;
    EXPECT_EQ(name.substr(name.size() - std::string("-picture.jpg").size()), "-picture.jpg") << name;
}

TEST_F(AtomicFileTest, SaveRemovesOwnStrayTemporariesOfEndedProcessesOnly)
{
    const std::string ended = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    // The only leftover that meets every condition for removal: our prefix, our ownership and a
    // process that has ended.
    const std::string strayOfEnded = ".zorvik-tmp-" + ended + "-1-picture.jpg";
    const std::string ofLiveProcess = ".zorvik-tmp-" + alive + "-2-picture.jpg";
    // Has the prefix and the ended pid, so only its owner, changed below, protects it.
    const std::string ofAnotherUser = ".zorvik-tmp-" + ended + "-3-other.jpg";
    // Carries the ended pid but not the prefix, so it must be taken for someone else's file.
    const std::string notOurs = ".picture.jpg." + ended + "-4";
    for (const std::string& name : {strayOfEnded, ofLiveProcess, ofAnotherUser, notOurs})
        writeFile(dir_ / name, "half a picture");
    ASSERT_EQ(::chown((dir_ / ofAnotherUser).c_str(), kNobody, kNobody), 0);

    ASSERT_TRUE(replaceFileContents((dir_ / "picture.jpg").string(), "whole picture"));

    // The save leaves its own target and the three protected files; the stray is gone.
    EXPECT_EQ(entries(dir_), (std::set<std::string>{"picture.jpg", ofLiveProcess, ofAnotherUser, notOurs}));
}

} // namespace
} // namespace zorvik
