#include "document/picture_memory.h"

#include "render/halving.h"
#include "document/picture.h"

#include <unistd.h>

#include <algorithm>

namespace zorvik {

std::uint64_t pictureBytes(const PictureShape& shape)
{
    if (shape.width <= 0 || shape.height <= 0)
        return 0;
    // At most 2^31 rows of at most 2^33 bytes: no overflow.
    return Raster::paddedRowBytes(static_cast<std::uint64_t>(shape.width), Raster::bitsPerPixel(shape.format)) *
           static_cast<std::uint64_t>(shape.height);
}

std::uint64_t pictureBytesWithCopies(const PictureShape& shape)
{
    const std::uint64_t own = pictureBytes(shape);
    if (own == 0)
        return 0;
    // The copies' depth depends only on the format and the palette, which a one-pixel raster
    // carries as well as the picture would.
    Raster sample(1, 1, shape.format);
    if (!shape.palette.empty())
        sample.setPalette(shape.palette);
    const PixelFormat copyFormat = halvedFormat(sample);
    // The levels the reduced copies make, each half the one before, within their budget.
    const auto bytesPerCopyPixel = static_cast<std::uint64_t>(Raster::bitsPerPixel(copyFormat) / 8);
    const std::uint64_t budget =
        std::min(pictureBytes({shape.width, shape.height, copyFormat, {}}) / 3, own * bytesPerCopyPixel);
    std::uint64_t copies = 0;
    int width = shape.width;
    int height = shape.height;
    for (int level = 1; width > 1 || height > 1; ++level) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        const std::uint64_t bytes = pictureBytes({width, height, copyFormat, {}});
        // The first level is skipped when it alone would pass the budget (a 1-bit picture's half).
        if (level == 1 && bytes > budget)
            continue;
        if (copies + bytes > budget)
            break;
        copies += bytes;
    }
    return own + copies;
}

PictureShape shapeOf(const Picture& picture)
{
    if (const EncodedPicture* encoded = picture.encoded())
        return encoded->shape();
    if (const Raster* raster = picture.raster())
        return {raster->width(), raster->height(), raster->pixelFormat(), raster->palette()};
    return {};
}

std::uint64_t defaultPicturesMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // A system that will not tell is taken for a small machine.
    if (pages <= 0 || pageSize <= 0)
        return std::uint64_t{1} << 30;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2;
}

std::uint64_t PicturesMemory::freeFor(int holder) const
{
    std::uint64_t others = 0;
    for (const auto& [each, bytes] : shares_)
        if (each != holder)
            others += bytes;
    return others >= limit_ ? 0 : limit_ - others;
}

void PicturesMemory::hold(int holder, std::uint64_t bytes)
{
    shares_[holder] = bytes;
}

std::uint64_t PicturesMemory::heldBy(int holder) const
{
    const auto found = shares_.find(holder);
    return found == shares_.end() ? 0 : found->second;
}

} // namespace zorvik
