#include "platform/os/instance_lock.h"

#include "platform/os/unique_fd.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {

namespace {

// A directory that only we can reach: owned by us, no access for group or others, and not a
// link that someone else could point elsewhere.
bool isPrivateDirectory(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<std::string> absoluteEnvironmentPath(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return std::string(value);
}

// The session's runtime directory when it is set up as it should be; otherwise a directory of our
// own under the temporary directory, created private and checked, since someone else may have
// created it first.
std::optional<std::string> lockDirectory()
{
    if (const auto runtime = absoluteEnvironmentPath("XDG_RUNTIME_DIR"); runtime && isPrivateDirectory(*runtime))
        return runtime;

    const std::string base = absoluteEnvironmentPath("TMPDIR").value_or("/tmp");
    const std::string own = base + "/zorvik-" + std::to_string(::geteuid());
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!isPrivateDirectory(own))
        return std::nullopt;
    return own;
}

} // namespace

InstanceLockResult acquireInstanceLock(const std::string& name)
{
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return InstanceLockResult::Failed;

    const auto directory = lockDirectory();
    if (!directory)
        return InstanceLockResult::Failed;

    const std::string lockPath = *directory + "/" + name + ".lock";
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
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    const auto directory = lockDirectory();
    return directory ? *directory + "/" + name + ".socket" : std::string();
}

} // namespace zorvik
