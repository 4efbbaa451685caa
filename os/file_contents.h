#pragma once
// Reading a small file whole, with a ceiling, so that a huge or endless file (a device, a FIFO, a
// file grown by mistake) never stalls or exhausts the program.

#include <cstddef>
#include <string>

namespace zorvik {

enum class FileReadStatus {
    Read,    // bytes holds the whole file
    Missing, // no file of that name
    Failed,  // there is something, but not a regular file that could be read within the ceiling
};

struct FileContents {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// The whole content of the regular file at `path` (symbolic links followed), if it holds at most
// `maxBytes` bytes.
FileContents readFileContents(const std::string& path, std::size_t maxBytes);

} // namespace zorvik
