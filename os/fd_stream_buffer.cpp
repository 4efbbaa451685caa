/*
 * Gathers stream output in a fixed buffer and passes it to a descriptor with write. Small pieces
 * are copied into the buffer, and larger ones flush it first and then bypass it, so the bytes keep
 * their order. A failure is remembered and stops later writes.
 */
#include "os/fd_stream_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace zorvik {

namespace {
constexpr std::size_t bufferSize = 256 * 1024;
}

FdStreamBuffer::FdStreamBuffer(int fd) : fd_(fd), buffer_(bufferSize)
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdStreamBuffer::~FdStreamBuffer()
{
    // The result is lost here, so a caller who must know flushes and asks failed() beforehand. The
    // descriptor must still be open.
    flushBuffer();
}

bool FdStreamBuffer::writeAll(const char* data, std::size_t count)
{
    while (count > 0 && !failed_) {
        const ssize_t written = ::write(fd_, data, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            break;
        }
        // write may accept only part of the block; go on with the rest.
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return !failed_;
}

bool FdStreamBuffer::flushBuffer()
{
    const bool ok = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied after a failure too, which drops the unsent bytes.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
}

FdStreamBuffer::int_type FdStreamBuffer::overflow(int_type ch)
{
    if (!flushBuffer())
        return traits_type::eof();
    // An eof argument asks for a flush only; there is no character to store.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize FdStreamBuffer::xsputn(const char* data, std::streamsize count)
{
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (count <= room) {
        traits_type::copy(pptr(), data, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // Large blocks go straight to the descriptor instead of through the buffer.
    if (!flushBuffer() || !writeAll(data, static_cast<std::size_t>(count)))
        return 0;
    return count;
}

int FdStreamBuffer::sync()
{
    return flushBuffer() ? 0 : -1;
}

} // namespace zorvik
