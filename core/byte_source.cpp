#include "core/byte_source.h"

#include "core/picture_errors.h"

#include <cstring>

namespace zorvik {

void MemorySource::readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets)
{
    for (const auto& target : targets) {
        if (offset > size_ || target.size() > size_ - offset)
            throw Exception(kStreamReadError);
        // An empty target of empty data may come with null pointers, which memcpy must never get.
        if (target.empty())
            continue;
        std::memcpy(target.data(), data_ + offset, target.size());
        offset += target.size();
    }
}

FileSource::FileSource(const std::string& path) : file_(path)
{
    if (!file_.isOpen())
        throw FileOpenError("Cannot open file " + path);
}

void FileSource::readInto(std::uint64_t offset, std::span<const std::span<std::uint8_t>> targets)
{
    if (!file_.readExactly(offset, targets))
        throw Exception(kStreamReadError); // the file shrank or the device failed
}

} // namespace zorvik
