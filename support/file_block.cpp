/*
 * Reads exact byte ranges from regular files and passes attribute words to and from the platform
 * layer, reporting failure as false. ReadFileRecord turns an index into a byte offset and
 * delegates to ReadFileBlock, which checks its arguments, opens the file, checks type and size,
 * and only then fills the buffer. The descriptor belongs to a scoped object, so every return path
 * closes it.
 */
#include "support/file_block.h"

#include "platform/os/file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace zorvik {

namespace {

// Owns a file descriptor for the length of one read.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        // Non-blocking so that opening a FIFO without a writer cannot hang the caller.
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
    {
    }
    ~ReadOnlyFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

private:
    int fd_;
};

// pread may deliver fewer bytes than asked, so position and remaining count advance together. An
// interrupted call is retried; end of file before count is reached fails and can leave the buffer
// partly filled.
bool readExactly(int fd, unsigned char* buffer, std::int64_t offset, std::int64_t count)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, buffer, static_cast<size_t>(count), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got;
        offset += got;
        count -= got;
    }
    return true;
}

} // namespace

bool ReadFileAttr(const std::string& fileName, std::uint16_t& attributes)
{
    const auto read = readFileAttributes(fileName);
    if (!read)
        return false;
    attributes = *read;
    return true;
}

bool WriteFileAttr(const std::string& fileName, std::uint16_t attributes)
{
    return writeFileAttributes(fileName, attributes);
}

bool ReadFileBlock(const std::string& fileName, void* buffer, std::int32_t offset, std::int32_t count)
{
    if (offset < 0 || count <= 0 || buffer == nullptr)
        return false;
    ReadOnlyFile file(fileName);
    if (!file.isOpen())
        return false;
    struct stat status {};
    // Querying the open descriptor rather than the path ties the type and size to the very file
    // that is read.
    if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const std::int64_t end = std::int64_t{offset} + count;
    if (status.st_size < end)
        return false;
    return readExactly(file.descriptor(), static_cast<unsigned char*>(buffer), offset, count);
}

bool ReadFileRecord(const std::string& fileName, void* buffer, std::int32_t recordIndex, std::int32_t recordSize)
{
    // Record 3 of size 128 starts at byte 384. The product is range-checked in 64 bits before
    // narrowing, which could otherwise turn it into a different offset; a negative offset passes
    // here and is refused by ReadFileBlock.
    const std::int64_t offset = std::int64_t{recordIndex} * recordSize;
    if (offset < std::numeric_limits<std::int32_t>::min() || offset > std::numeric_limits<std::int32_t>::max())
        return false;
    return ReadFileBlock(fileName, buffer, static_cast<std::int32_t>(offset), recordSize);
}

} // namespace zorvik
