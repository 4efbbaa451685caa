#pragma once
// A regular file opened for reading. Everything that reads a file by name goes through here, so the
// same rules hold everywhere: the file is opened read-only (its attributes and times stay as they
// were, and files on read-only media read like any other), without waiting (a FIFO without a
// writer cannot hang the open), and anything but a regular file (a directory, a device, a FIFO) is
// refused before a byte is read.

#include "os/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zorvik {

enum class FileOpenStatus {
    Opened,
    Missing, // no file of that name
    Refused, // something is there, but not a regular file that we may read
};

class ReadableFile {
public:
    explicit ReadableFile(const std::string& path);

    FileOpenStatus status() const { return status_; }
    bool isOpen() const { return status_ == FileOpenStatus::Opened; }
    // The size when the file was opened; the file may change under us, so reads still check.
    std::uint64_t size() const { return size_; }

    // Fills each target in turn from consecutive bytes starting at `offset`. False when the file
    // ends before every target is full or the device fails.
    bool readExactly(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets) const;
    bool readExactly(std::uint64_t offset, std::span<std::uint8_t> target) const;

    // Up to target.size() bytes from `offset`: how many were read, 0 at the end of the file,
    // nothing when the read failed.
    std::optional<std::size_t> readSome(std::uint64_t offset, std::span<std::uint8_t> target) const;

private:
    UniqueFd fd_;
    FileOpenStatus status_ = FileOpenStatus::Refused;
    std::uint64_t size_ = 0;
};

} // namespace zorvik
