#include "platform/graphics/reduced_copies.h"

#include <algorithm>

namespace zorvik {
namespace {

std::size_t copyBytes(int width, int height, PixelFormat format)
{
    return Raster::strideFor(width, format) * static_cast<std::size_t>(height);
}

// Bytes of copy `level` of `source`, sizes rounded up at each halving as the copies are.
std::size_t levelBytes(const Raster& source, int level)
{
    int width = source.width();
    int height = source.height();
    for (int i = 0; i < level; ++i) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
    }
    return copyBytes(width, height, halvedFormat(source));
}

} // namespace

std::size_t ReducedCopies::budget(const Raster& source)
{
    const PixelFormat format = halvedFormat(source);
    const std::size_t atCopyDepth = copyBytes(source.width(), source.height(), format);
    const auto bytesPerCopyPixel = static_cast<std::size_t>(Raster::bitsPerPixel(format) / 8);
    return std::min(atCopyDepth / 3, source.byteSize() * bytesPerCopyPixel);
}

int ReducedCopies::firstLevel(const Raster& source)
{
    return levelBytes(source, 1) > budget(source) ? 2 : 1;
}

const Raster& ReducedCopies::level(const Raster& source, int level)
{
    if (levels_.empty()) {
        first_ = firstLevel(source);
        if (levelBytes(source, first_) > budget(source))
            return source;
        levels_.push_back(first_ == 1 ? halvedKeepingDarkLines(source) : quarteredKeepingDarkLines(source));
    }
    level = std::max(level, first_);
    while (levelsMade() < level) {
        const Raster& last = levels_.back();
        // A single pixel halves to itself: deeper levels stop there.
        if (last.width() <= 1 && last.height() <= 1)
            break;
        // The rounding up of odd sizes and rows would pass the budget by a hair in the last, tiny
        // levels, which the drawing can do without.
        const std::size_t next = copyBytes((last.width() + 1) / 2, (last.height() + 1) / 2, last.pixelFormat());
        if (byteSize() + next > budget(source))
            break;
        levels_.push_back(halvedKeepingDarkLines(last));
    }
    return levels_[static_cast<std::size_t>(std::min(level, levelsMade()) - first_)];
}

std::size_t ReducedCopies::byteSize() const
{
    std::size_t bytes = 0;
    for (const Raster& copy : levels_)
        bytes += copy.byteSize();
    return bytes;
}

} // namespace zorvik
