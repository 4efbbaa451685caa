#include "core/incoming_file.h"

#include "core/picture_errors.h"
#include "core/raster.h"

#include <algorithm>
#include <utility>

namespace zorvik {
IncomingFile::IncomingFile(const std::string& path, std::size_t readStep) : file_(path), readStep_(readStep)
{
    if (file_.size() > Raster::maxBytes())
        throw OutOfMemoryError("Out of memory: the file " + path + " is too large to load");
    size_ = static_cast<std::size_t>(file_.size());
}

std::vector<std::uint8_t> IncomingFile::readStart(std::size_t count)
{
    std::vector<std::uint8_t> start(std::min(count, size_));
    file_.read(0, {start.data(), start.size()});
    return start;
}

std::size_t IncomingFile::readUpTo(std::size_t end)
{
    end = std::min(end, size_);
    if (end <= available_)
        return available_;
    // Made here, on the thread that reads: the pages of a large buffer cost time when first touched.
    if (bytes_.size() != size_)
        bytes_ = PixelBuffer(size_);
    // A whole file asked for at once is read in one go; otherwise a step ahead of the reader.
    const std::size_t until = end == size_ ? size_ : std::min(size_, std::max(end, available_ + readStep_));
    file_.read(available_, {bytes_.data() + available_, until - available_});
    available_ = until;
    return available_;
}

PixelBuffer IncomingFile::takeBytes()
{
    readUpTo(size_);
    available_ = 0;
    size_ = 0;
    return std::move(bytes_);
}

} // namespace zorvik
