#pragma once
// A TIFF file that libtiff writes into a vector. The library seeks back while it writes, which an
// ostream cannot be trusted to do, so the file is built in memory first. Its errors stay with the
// handle instead of going to stderr.

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorvik {

class TiffOutputFile {
public:
    // Starts an empty file in `into`; `mode` is libtiff's ("w", with "b"/"l" for the byte order and
    // "8" for BigTIFF). `into` must outlive the handle.
    TiffOutputFile(std::vector<std::uint8_t>& into, const char* mode);
    ~TiffOutputFile();
    TiffOutputFile(const TiffOutputFile&) = delete;
    TiffOutputFile& operator=(const TiffOutputFile&) = delete;

    TIFF* tiff() const { return tiff_; }
    // Closes the file, so that everything libtiff still holds reaches the vector. Throws like
    // fail() when that fails.
    void finish();

    // For a call of the library that failed: OutOfMemoryError when the vector could not grow, else
    // Exception(kStreamWriteError).
    [[noreturn]] void fail() const;
    // The library's last error, empty when it gave none.
    const std::string& lastError() const;

    struct Buffer;

private:
    std::unique_ptr<Buffer> buffer_;
    TIFF* tiff_ = nullptr;
};

} // namespace zorvik
