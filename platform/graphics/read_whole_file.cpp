#include "platform/graphics/exception.h"
#include "platform/graphics/file_io.h"
#include "platform/graphics/raster.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zorvik {

namespace {

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::vector<std::uint8_t> readWholeFile(const std::string& path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular file is refused below.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError("Cannot open file " + path);
    if (static_cast<std::uint64_t>(status.st_size) > Raster::maxBytes())
        throw EOutOfMemory("Out of memory: the file " + path + " is too large to load");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    std::uint8_t overflow[64 * 1024];
    for (;;) {
        // Reading past the size fstat gave catches a file that grew meanwhile without copying the
        // whole buffer just to find the end.
        const bool full = filled == bytes.size();
        std::uint8_t* target = full ? overflow : bytes.data() + filled;
        const std::size_t room = full ? sizeof overflow : bytes.size() - filled;
        const ssize_t got = ::read(file.fd, target, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Exception("Stream read error");
        if (got == 0)
            break;
        if (full) {
            if (bytes.size() + static_cast<std::size_t>(got) > Raster::maxBytes())
                throw EOutOfMemory("Out of memory: the file " + path + " is too large to load");
            bytes.insert(bytes.end(), overflow, overflow + got);
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace zorvik
