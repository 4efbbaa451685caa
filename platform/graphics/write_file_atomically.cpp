#include "platform/graphics/exception.h"
#include "platform/graphics/fd_stream_buffer.h"
#include "platform/graphics/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace zorvik {

namespace {

mode_t currentUmask()
{
    // Read rather than set-and-restore with umask(), which would race with other threads.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8)) & 0777;
    return 022;
}

std::string followLink(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself has already succeeded
        ::close(fd);
    }
}

} // namespace

void writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string target = followLink(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Renaming would replace a file we may not write to, so such a file is refused like a failed open.
    if (target.empty() || (exists && (S_ISDIR(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)))
        throw EFOpenError("Cannot create file " + path);

    const std::string directory = directoryOf(target);
    // Cut long names so that the temporary name stays within the file system's limit.
    std::string temporary = directory + "/." + fileNameOf(target).substr(0, 200) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError("Cannot create file " + path);

    auto abandon = [&](int openFd) {
        if (openFd >= 0)
            ::close(openFd);
        ::unlink(temporary.c_str());
    };
    try {
        if (exists) {
            // Succeeds for root or when the owner is us anyway; otherwise the new file stays ours.
            [[maybe_unused]] const bool ownerKept = ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
            ::fchmod(fd, existing.st_mode & 07777);
        } else {
            ::fchmod(fd, 0666 & ~currentUmask());
        }
        FdStreamBuffer buffer(fd);
        std::ostream out(&buffer);
        write(out);
        out.flush();
        if (!out || buffer.failed())
            throw Exception("Stream write error");
    } catch (...) {
        abandon(fd);
        throw;
    }
    if (::fsync(fd) != 0) {
        abandon(fd);
        throw Exception("Stream write error");
    }
    if (::close(fd) != 0) {
        abandon(-1);
        throw Exception("Stream write error");
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        abandon(-1);
        throw EFOpenError("Cannot create file " + path);
    }
    syncDirectory(directory);
}

} // namespace zorvik
