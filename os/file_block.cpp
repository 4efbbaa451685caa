/*
 * Reads and writes a file's attribute word and fetches byte blocks by offset or by record number.
 * A record read becomes a block read once its offset is known to fit, and failures come back as
 * false.
 */
#include "os/file_block.h"

#include "os/file_attributes.h"
#include "os/readable_file.h"

#include <limits>
#include <span>

namespace zorvik {

bool readAttributeWord(const std::string& fileName, std::uint16_t& attributes)
{
    const auto read = readFileAttributes(fileName);
    if (!read)
        return false;
    attributes = *read;
    return true;
}

bool writeAttributeWord(const std::string& fileName, std::uint16_t attributes)
{
    return writeFileAttributes(fileName, attributes);
}

bool readFileBlock(const std::string& fileName, void* buffer, std::int32_t offset, std::int32_t count)
{
    if (offset < 0 || count <= 0 || buffer == nullptr)
        return false;
    const ReadableFile file(fileName);
    // Added in 64 bits, as two large 32-bit values would overflow. A block reaching past the end
    // is refused whole.
    const std::uint64_t end = std::uint64_t(offset) + std::uint64_t(count);
    if (!file.isOpen() || file.size() < end)
        return false;
    const std::span<std::uint8_t> target(static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(count));
    return file.readExactly(static_cast<std::uint64_t>(offset), target);
}

bool readFileRecord(const std::string& fileName, void* buffer, std::int32_t recordIndex, std::int32_t recordSize)
{
    // Record 3 of 128 bytes starts at 384. Negative offsets that pass the range check are refused
    // by readFileBlock.
    const std::int64_t offset = std::int64_t{recordIndex} * recordSize;
    if (offset < std::numeric_limits<std::int32_t>::min() || offset > std::numeric_limits<std::int32_t>::max())
        return false;
    return readFileBlock(fileName, buffer, static_cast<std::int32_t>(offset), recordSize);
}

} // namespace zorvik
