/*
 * Reads a file whole into a string, using the reported size only as a first guess and reading on
 * until no more bytes come.
 */
#include "os/file_contents.h"

#include "os/readable_file.h"

#include <algorithm>

namespace zorvik {

FileContents readFileContents(const std::string& path, std::size_t maxBytes)
{
    const ReadableFile file(path);
    if (!file.isOpen())
        return {file.status() == FileOpenStatus::Missing ? FileReadStatus::Missing : FileReadStatus::Failed, {}};
    if (file.size() > maxBytes)
        return {FileReadStatus::Failed, {}};

    // The size may change under us: read up to one byte past the ceiling to notice growth.
    std::string bytes(static_cast<std::size_t>(file.size()) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // A full buffer of maxBytes + 1 bytes proves the file is over the ceiling.
            if (bytes.size() > maxBytes)
                return {FileReadStatus::Failed, {}};
            // With a ceiling of 100 and a reported size of 10, the buffer grows 11, 22, 44, 88,
            // 101.
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const auto count =
            file.readSome(filled, {reinterpret_cast<std::uint8_t*>(bytes.data()) + filled, bytes.size() - filled});
        if (!count)
            return {FileReadStatus::Failed, {}};
        if (*count == 0)
            break;
        filled += *count;
    }
    // Cuts off the spare zero bytes.
    bytes.resize(filled);
    return {FileReadStatus::Read, std::move(bytes)};
}

} // namespace zorvik
