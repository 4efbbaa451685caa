#include "platform/graphics/byte_source.h"

#include "platform/graphics/exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace zorvik {

void MemorySource::readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets)
{
    for (const auto& target : targets) {
        if (offset > size_ || target.size() > size_ - offset)
            throw Exception("Stream read error");
        std::memcpy(target.data(), data_ + offset, target.size());
        offset += target.size();
    }
}

FileSource::FileSource(const std::string& path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular file is refused.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd_ >= 0)
            ::close(fd_);
        throw EFOpenError("Cannot open file " + path);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

FileSource::~FileSource()
{
    ::close(fd_);
}

void FileSource::readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets)
{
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
        const ssize_t got = ::preadv(fd_, pending.data(), static_cast<int>(pending.size()), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw Exception("Stream read error"); // the file shrank or the device failed
        offset += static_cast<std::uint64_t>(got);
        // Drop what was filled and continue a partly filled block where it stopped.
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
}

} // namespace zorvik
