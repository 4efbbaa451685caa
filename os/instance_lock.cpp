#include "os/instance_lock.h"

#include "os/unique_fd.h"
#include "os/user_directories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {

namespace {

// Why a directory is not one that only we can reach ("" when it is): it must be ours, give no
// access to group or others, and not be a link that someone else could point elsewhere.
std::string whyNotPrivate(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return path + ": " + std::strerror(errno);
    if (S_ISLNK(status.st_mode))
        return path + " is a symbolic link";
    if (!S_ISDIR(status.st_mode))
        return path + " is not a directory";
    if (status.st_uid != ::geteuid())
        return path + " belongs to another user";
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return path + " is open to other users";
    return {};
}

std::optional<std::string> absoluteEnvironmentPath(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return std::string(value);
}

struct LockDirectory {
    std::string path;    // "" when there is none
    std::string problem; // why there is none
};

// The session's runtime directory when it is set up as it should be; otherwise a directory of our
// own in the user's cache directory. Never one under the shared temporary directory: another user
// could create it first, and then no start would find a lock.
LockDirectory lockDirectory()
{
    if (const auto runtime = absoluteEnvironmentPath("XDG_RUNTIME_DIR"); runtime && whyNotPrivate(*runtime).empty())
        return {*runtime, {}};

    const std::string cache = userCacheDirectory();
    if (cache.empty())
        return {{}, "no home directory"};
    const std::string own = cache + "/zorvik";
    if (!makeDirectories(cache) || (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST))
        return {{}, own + ": " + std::strerror(errno)};
    if (std::string problem = whyNotPrivate(own); !problem.empty())
        return {{}, problem};
    return {own, {}};
}

bool isFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

InstanceLockResult acquireInstanceLock(const std::string& name, std::string* problem)
{
    if (!isFileName(name))
        return InstanceLockResult::Failed;

    const LockDirectory directory = lockDirectory();
    if (directory.path.empty()) {
        if (problem != nullptr)
            *problem = directory.problem;
        return InstanceLockResult::NoPrivateDirectory;
    }

    const std::string lockPath = directory.path + "/" + name + ".lock";
    UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (!lock.valid())
        return InstanceLockResult::Failed;

    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? InstanceLockResult::AlreadyRunning : InstanceLockResult::Failed;

    // Held until the process ends: the kernel releases the lock together with the descriptor.
    lock.release();
    return InstanceLockResult::Acquired;
}

std::string instanceChannelPath(const std::string& name)
{
    if (!isFileName(name))
        return {};
    const LockDirectory directory = lockDirectory();
    return directory.path.empty() ? std::string() : directory.path + "/" + name + ".socket";
}

} // namespace zorvik
