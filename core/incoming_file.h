#pragma once
// A picture file read in steps by the thread that uses it: opened (and checked) at once, its bytes
// read as far as they are asked for, so that decoding can start long before a large file is in.

#include "core/byte_source.h"
#include "core/pixel_buffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvik {

class IncomingFile {
public:
    static constexpr std::size_t defaultReadStep = std::size_t{4} << 20;

    // Throws EFOpenError("Cannot open file %s") when the path cannot be opened or is not a regular
    // file, EOutOfMemory when the file is larger than a raster may be. Reads go `readStep` bytes
    // ahead of what is asked for: enough that reading costs few calls, little enough that
    // decoding starts within milliseconds.
    explicit IncomingFile(const std::string& path, std::size_t readStep = defaultReadStep);
    IncomingFile(const IncomingFile&) = delete;
    IncomingFile& operator=(const IncomingFile&) = delete;

    // The size when the file was opened.
    std::size_t size() const { return size_; }
    // Up to `count` bytes from the file's start, read now and apart from the rest.
    std::vector<std::uint8_t> readStart(std::size_t count);

    // Makes sure the first `end` bytes (at most size()) are in data(), reading ahead in large
    // steps; returns how many bytes are in. Throws Exception("Stream read error") when the file no
    // longer holds the bytes it had when it was opened.
    std::size_t readUpTo(std::size_t end);
    std::size_t available() const { return available_; }
    bool wholeFileRead() const { return available_ == size_; }
    // size() bytes once the whole file is read; the buffer is made by the first readUpTo.
    const std::uint8_t* data() const { return bytes_.data(); }
    // The bytes, taken away; only once the whole file is read.
    PixelBuffer takeBytes();

private:
    FileSource file_;
    std::size_t size_ = 0;
    std::size_t readStep_;
    PixelBuffer bytes_;
    std::size_t available_ = 0;
};

} // namespace zorvik
