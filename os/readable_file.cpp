#include "os/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace zorvik {

ReadableFile::ReadableFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
{
    if (!fd_.valid()) {
        status_ = errno == ENOENT ? FileOpenStatus::Missing : FileOpenStatus::Refused;
        return;
    }
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        fd_.reset();
        return;
    }
    status_ = FileOpenStatus::Opened;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

bool ReadableFile::readExactly(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets) const
{
    if (!isOpen())
        return false;
    // One system call fills many targets (the rows of a picture, say) without a copy in between.
    std::vector<iovec> pending;
    pending.reserve(std::min<std::size_t>(targets.size(), IOV_MAX));
    std::size_t next = 0;
    while (next < targets.size() || !pending.empty()) {
        while (next < targets.size() && pending.size() < IOV_MAX) {
            if (!targets[next].empty())
                pending.push_back({targets[next].data(), targets[next].size()});
            ++next;
        }
        if (pending.empty())
            break;
        const ssize_t got =
            ::preadv(fd_.get(), pending.data(), static_cast<int>(pending.size()), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false; // the file shrank or the device failed
        offset += static_cast<std::uint64_t>(got);
        // Drop what was filled and continue a partly filled target where it stopped.
        auto remaining = static_cast<std::size_t>(got);
        std::size_t done = 0;
        while (done < pending.size() && remaining >= pending[done].iov_len)
            remaining -= pending[done++].iov_len;
        if (done < pending.size() && remaining > 0) {
            pending[done].iov_base = static_cast<std::uint8_t*>(pending[done].iov_base) + remaining;
            pending[done].iov_len -= remaining;
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    }
    return true;
}

bool ReadableFile::readExactly(std::uint64_t offset, std::span<std::uint8_t> target) const
{
    const std::span<std::uint8_t> one[1] = {target};
    return readExactly(offset, one);
}

std::optional<std::size_t> ReadableFile::readSome(std::uint64_t offset, std::span<std::uint8_t> target) const
{
    if (!isOpen())
        return std::nullopt;
    for (;;) {
        const ssize_t got = ::pread(fd_.get(), target.data(), target.size(), static_cast<off_t>(offset));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return std::nullopt;
    }
}

} // namespace zorvik
