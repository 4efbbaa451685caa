#include "platform/os/file_contents.h"

#include "platform/os/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {

FileContents readFileContents(const std::string& path, std::size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid())
        return {errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed, {}};

    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<unsigned long long>(status.st_size) > maxBytes)
        return {FileReadStatus::Failed, {}};

    // The size may change under us: read up to one byte past the ceiling to notice growth.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes)
                return {FileReadStatus::Failed, {}};
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t count = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {FileReadStatus::Failed, {}};
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return {FileReadStatus::Read, std::move(bytes)};
}

} // namespace zorvik
