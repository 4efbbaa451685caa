#include "os/process_launch.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorvik {
namespace {

std::string searchPath()
{
    if (const char* path = std::getenv("PATH"))
        return path;
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0)
        return "/bin:/usr/bin";
    std::string fallback(size, '\0');
    ::confstr(_CS_PATH, fallback.data(), size);
    fallback.resize(size - 1);
    return fallback;
}

// The spawn attributes and file actions, prepared in full before the fork: the forked middle
// process of a multi-threaded program must not allocate.
class SpawnSetup {
public:
    explicit SpawnSetup(const std::string& workingDirectory)
    {
        error_ = ::posix_spawn_file_actions_init(&actions_);
        if (error_ == 0)
            error_ = ::posix_spawnattr_init(&attributes_);
        if (error_ != 0)
            return;
        initialised_ = true;
        // Descriptors opened elsewhere in the program without O_CLOEXEC stay here.
        error_ = ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        if (error_ == 0 && !workingDirectory.empty())
            error_ = ::posix_spawn_file_actions_addchdir_np(&actions_, workingDirectory.c_str());

        // A GUI toolkit's threads may block or ignore signals; the program starts clean, and in a
        // session of its own so that a signal to our terminal or process group does not reach it.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        if (error_ == 0)
            error_ = ::posix_spawnattr_setsigmask(&attributes_, &none);
        if (error_ == 0)
            error_ = ::posix_spawnattr_setsigdefault(&attributes_, &all);
        if (error_ == 0)
            error_ = ::posix_spawnattr_setflags(&attributes_,
                                                POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    }
    ~SpawnSetup()
    {
        if (initialised_) {
            ::posix_spawnattr_destroy(&attributes_);
            ::posix_spawn_file_actions_destroy(&actions_);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int error() const { return error_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
    bool initialised_ = false;
    int error_ = 0;
};

} // namespace

bool isRunnableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

ProgramSearch findOnPath(const std::string& name)
{
    if (name.empty())
        return {{}, ENOENT};
    const std::string path = searchPath();
    bool sawUnrunnable = false;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(':', start);
        std::string directory = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (directory.empty())
            directory.push_back('.');
        if (directory.back() != '/')
            directory += '/';
        std::string candidate = directory + name;
        if (isRunnableFile(candidate))
            return {std::move(candidate), 0};
        // Something of that name that cannot run, or a directory we may not look into.
        sawUnrunnable = sawUnrunnable || ::access(candidate.c_str(), F_OK) == 0 || errno == EACCES;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {{}, sawUnrunnable ? EACCES : ENOENT};
}

int startDetached(const std::string& executable, const std::vector<std::string>& arguments,
                  const std::string& workingDirectory)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    if (arguments.empty())
        argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const SpawnSetup setup(workingDirectory);
    if (setup.error() != 0)
        return setup.error();

    // A middle process starts the program and ends at once; we reap the middle process here, and
    // the program, now an orphan, is adopted and later reaped by init (or the session's
    // subreaper). No SIGCHLD disposition is touched, so other children of this process are not
    // disturbed. The middle process reports the spawn's outcome through its exit status.
    const pid_t middle = ::fork();
    if (middle < 0)
        return errno;
    if (middle == 0) {
        pid_t started = 0;
        const int error =
            ::posix_spawn(&started, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
        ::_exit(error >= 0 && error < 256 ? error : EIO);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR)
            return errno;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD;
}

} // namespace zorvik
