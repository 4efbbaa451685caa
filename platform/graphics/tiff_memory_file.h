#pragma once
// libtiff over bytes in memory: a TIFF file read from a span, or one written into a vector. The
// library needs to seek while it writes, which an ostream cannot be trusted to do, so a file is
// built in memory first. The library's messages stay with the handle instead of going to stderr,
// so that a failure can name its reason.

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zorvik {

class TiffMemoryFile {
public:
    // Opens `bytes` for reading, with strips as stored (large uncompressed strips are not cut up).
    // Throws EInvalidGraphic("Файл TIFF повреждён: <reason>") when they are not a TIFF file.
    explicit TiffMemoryFile(std::span<const std::uint8_t> bytes);
    // Starts an empty file in `into`; `mode` is libtiff's ("w", with "b"/"l" for the byte order and
    // "8" for BigTIFF). `into` must outlive the handle.
    TiffMemoryFile(std::vector<std::uint8_t>& into, const char* mode);
    ~TiffMemoryFile();
    TiffMemoryFile(const TiffMemoryFile&) = delete;
    TiffMemoryFile& operator=(const TiffMemoryFile&) = delete;

    TIFF* tiff() const { return tiff_; }
    // Closes a file being written, so that everything libtiff still holds reaches the vector.
    // Throws like failWriting() when that fails.
    void finishWriting();

    // The exceptions for a call of the library that failed: the reading one names the library's
    // last error; the writing one is EOutOfMemory when the vector could not grow.
    [[noreturn]] void failReading() const;
    [[noreturn]] void failWriting() const;
    // The library's last error on this handle, empty when it gave none.
    const std::string& lastError() const;
    // For a call that reports trouble only through a message.
    void forgetError();

    struct State;

private:
    std::unique_ptr<State> state_;
    TIFF* tiff_ = nullptr;
};

// The damaged-file exception with libtiff's reason (or a general one when it gave none).
[[noreturn]] void throwDamagedTiff(const std::string& reason);

} // namespace zorvik
