#pragma once
// Random-access bytes for the BMP reader: a block in memory, or an open file read with one scatter
// read for many rows, so that rows land straight in the raster without an intermediate copy of the
// whole file.

#include "os/readable_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zorvik {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Fills each target in turn from consecutive bytes starting at offset. The caller keeps the
    // whole range inside size(); a failing read throws Exception("Stream read error").
    virtual void readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets) = 0;

    void read(std::uint64_t offset, std::span<std::uint8_t> target)
    {
        const std::span<std::uint8_t> one[1] = {target};
        readInto(offset, one);
    }
};

class MemorySource : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t size() const override { return size_; }
    void readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

class FileSource : public ByteSource {
public:
    // Throws FileOpenError("Cannot open file %s") unless path names a regular file that can be read.
    explicit FileSource(const std::string& path);

    std::uint64_t size() const override { return file_.size(); }
    void readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets) override;

private:
    ReadableFile file_;
};

} // namespace zorvik
