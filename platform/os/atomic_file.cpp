#include "platform/os/atomic_file.h"

#include "platform/os/fd_stream_buffer.h"
#include "platform/os/file_path.h"
#include "platform/os/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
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

// The path of the entry a chain of links ends at (that entry may not exist yet).
std::optional<std::string> followLinks(std::string path)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(entry.st_mode))
            return path;
        const auto target = readLink(path);
        if (!target || target->empty())
            return std::nullopt;
        path = target->front() == '/' ? *target : ExtractFilePath(path) + *target;
    }
    return std::nullopt;
}

struct TemporaryFile {
    std::string path;
    UniqueFd fd;
};

// A new file beside `target`, hidden by a leading dot. `mode` is subject to the umask, which is
// how a brand-new target gets the usual permissions.
std::optional<TemporaryFile> createTemporaryBeside(const std::string& target, mode_t mode)
{
    std::random_device seed;
    std::mt19937 generator(seed());
    // Long names are cut so that the temporary name stays within the file system's limit.
    const std::string stem = ExtractFilePath(target) + "." + ExtractFileName(target).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = stem + std::to_string(::getpid()) + "-" + std::to_string(generator() % 1000000);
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
    const std::string directory = ExtractFilePath(path);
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
    const auto target = followLinks(path);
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

} // namespace zorvik
