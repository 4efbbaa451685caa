#include "os/atomic_file.h"

#include "os/fd_stream_buffer.h"
#include "os/file_errors.h"
#include "os/file_path.h"
#include "os/unique_fd.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <vector>

namespace zorvik {

namespace {

// The same limit the kernel puts on a chain of links.
constexpr int kMaxLinkHops = 40;

std::optional<std::string> readLink(const std::string& path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// The kernel's rule for links in a world-writable sticky directory such as /tmp: follow one only
// when it is ours or belongs to the directory's owner. Anyone may plant a link there, and writing
// through a stranger's link would replace whatever file it points at.
bool mayFollow(const std::string& link, const struct stat& entry)
{
    struct stat directory {};
    const std::string parent = directoryPart(link);
    if (::stat(parent.empty() ? "." : parent.c_str(), &directory) != 0)
        return false;
    const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
    return !shared || entry.st_uid == ::geteuid() || entry.st_uid == directory.st_uid;
}

struct LinkEnd {
    std::optional<std::string> path; // the entry the chain of links ends at (it may not exist yet)
    bool foreignLink = false;        // a link on the way may not be followed
};

LinkEnd followLinks(std::string path)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0)
            return {errno == ENOENT ? std::optional(path) : std::nullopt};
        if (!S_ISLNK(entry.st_mode))
            return {path};
        if (!mayFollow(path, entry))
            return {std::nullopt, true};
        const auto target = readLink(path);
        if (!target || target->empty())
            return {};
        path = target->front() == '/' ? *target : directoryPart(path) + *target;
    }
    return {};
}

constexpr std::string_view kTemporaryPrefix = ".zorvik-tmp-";

// The process that wrote a temporary file of ours, from its name ".zorvik-tmp-<pid>-<n>-<name>".
std::optional<pid_t> writerOf(std::string_view name)
{
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    for (; digits < name.size() && digits < 10 && name[digits] >= '0' && name[digits] <= '9'; ++digits)
        pid = pid * 10 + (name[digits] - '0');
    if (digits == 0 || digits >= name.size() || name[digits] != '-' || pid <= 0 || pid > INT32_MAX)
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

// A save that was killed half-way leaves its temporary file behind. The next save into the same
// directory removes those that are ours (same user) and whose writer no longer runs; a file of a
// live process, or of another user, stays.
void removeStrayTemporaries(const std::string& directory)
{
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const auto writer = writerOf(entry->d_name);
        if (!writer || ::kill(*writer, 0) == 0 || errno != ESRCH)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid())
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

struct TemporaryFile {
    std::string path;
    UniqueFd fd;
};

// A new file beside `target`, hidden by a leading dot and named as ours with the writing process,
// so that a later save can tell a stray one. `mode` is subject to the umask, which is how a
// brand-new target gets the usual permissions.
std::optional<TemporaryFile> createTemporaryBeside(const std::string& target, mode_t mode)
{
    std::random_device seed;
    std::mt19937 generator(seed());
    // Long names are cut so that the temporary name stays within the file system's limit.
    const std::string stem = directoryPart(target) + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
    const std::string name = fileNamePart(target).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = stem + std::to_string(generator() % 1000000) + "-" + name;
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
        if (fd.valid())
            return TemporaryFile{std::move(path), std::move(fd)};
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Makes the rename itself durable; failures only weaken durability, so they are not reported.
void flushDirectoryOf(const std::string& path)
{
    const std::string directory = directoryPart(path);
    const UniqueFd fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Gives the new file the target's owner and mode before any content goes in.
bool takeOverAttributes(int fd, const std::optional<struct stat>& existing)
{
    if (!existing)
        return true;
    // Owner first: changing the owner may clear set-id bits that the mode then puts back. Only
    // the superuser may give a file away; otherwise the file becomes ours, as a rewrite would.
    [[maybe_unused]] const bool ownerKept = ::fchown(fd, existing->st_uid, existing->st_gid) == 0;
    return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

} // namespace

ReplaceOutcome replaceFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const LinkEnd end = followLinks(path);
    if (end.foreignLink)
        return ReplaceOutcome::ForeignLink;
    const auto& target = end.path;
    if (!target)
        return ReplaceOutcome::CannotCreate;

    std::optional<struct stat> existing;
    struct stat status {};
    if (::stat(target->c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || ::access(target->c_str(), W_OK) != 0)
            return ReplaceOutcome::CannotCreate;
        existing = status;
    } else if (errno != ENOENT) {
        return ReplaceOutcome::CannotCreate;
    }

    removeStrayTemporaries(directoryPart(*target));
    auto temporary = createTemporaryBeside(*target, existing ? 0600 : 0666);
    if (!temporary)
        return ReplaceOutcome::CannotCreate;
    auto abandon = [&temporary] {
        temporary->fd.reset();
        ::unlink(temporary->path.c_str());
    };
    bool written = false;
    try {
        FdStreamBuffer buffer(temporary->fd.get());
        std::ostream out(&buffer);
        if (takeOverAttributes(temporary->fd.get(), existing)) {
            write(out);
            out.flush();
            written = out.good() && !buffer.failed();
        }
    } catch (...) {
        abandon();
        throw;
    }
    if (!written || ::fsync(temporary->fd.get()) != 0 || !temporary->fd.close()) {
        abandon();
        return ReplaceOutcome::WriteFailed;
    }
    if (::rename(temporary->path.c_str(), target->c_str()) != 0) {
        abandon();
        return ReplaceOutcome::CannotCreate;
    }
    flushDirectoryOf(*target);
    return ReplaceOutcome::Replaced;
}

bool replaceFileContents(const std::string& path, std::string_view contents)
{
    return replaceFile(path, [contents](std::ostream& out) {
               out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
           }) == ReplaceOutcome::Replaced;
}

void writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    switch (replaceFile(path, write)) {
        case ReplaceOutcome::Replaced:
            return;
        case ReplaceOutcome::WriteFailed:
            throw Exception(kStreamWriteError);
        case ReplaceOutcome::ForeignLink:
            throw FileOpenError("Cannot create file " + path +
                                ": it is another user's link in a shared directory, which is not followed");
        case ReplaceOutcome::CannotCreate:
            break;
    }
    throw FileOpenError("Cannot create file " + path);
}

} // namespace zorvik
