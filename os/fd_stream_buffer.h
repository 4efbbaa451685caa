#pragma once
// A std::streambuf over a POSIX file descriptor, so that writers can target std::ostream while the
// owner of the descriptor keeps control of fsync and close.

#include <streambuf>
#include <vector>

namespace zorvik {

class FdStreamBuffer : public std::streambuf {
public:
    explicit FdStreamBuffer(int fd);
    FdStreamBuffer(const FdStreamBuffer&) = delete;
    FdStreamBuffer& operator=(const FdStreamBuffer&) = delete;
    ~FdStreamBuffer() override;

    // True once a write has failed; everything after it is dropped.
    bool failed() const { return failed_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool writeAll(const char* data, std::size_t count);
    bool flushBuffer();

    int fd_;
    bool failed_ = false;
    std::vector<char> buffer_;
};

} // namespace zorvik
