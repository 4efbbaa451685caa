#include "render/reduced_copies.h"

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

// `source` halved as halvedKeepingDarkLines does it, asking `stop` every few rows; empty once it
// says to stop.
Raster halvedUnlessStopped(const Raster& source, const std::function<bool()>& stop)
{
    if (!stop)
        return halvedKeepingDarkLines(source);
    constexpr int kRowsBetweenQuestions = 256;
    Raster halved((source.width() + 1) / 2, (source.height() + 1) / 2, halvedFormat(source));
    for (int y = 0; y < halved.height(); ++y) {
        if (y % kRowsBetweenQuestions == 0 && stop())
            return {};
        halveRow(source, y, 0, halved.width(), halved.scanLine(y));
    }
    return halved;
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

int ReducedCopies::deepestLevel(const Raster& source)
{
    const int first = firstLevel(source);
    const std::size_t limit = budget(source);
    std::size_t bytes = levelBytes(source, first);
    if (bytes > limit)
        return 0;
    int width = source.width();
    int height = source.height();
    for (int i = 0; i < first; ++i) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
    }
    // The same steps as nextLevel takes.
    int level = first;
    while (width > 1 || height > 1) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        bytes += copyBytes(width, height, halvedFormat(source));
        if (bytes > limit)
            break;
        ++level;
    }
    return level;
}

const Raster& ReducedCopies::level(const Raster& source, int level)
{
    while (levelsMade() < level) {
        Raster next = nextLevel(source);
        if (next.empty())
            break;
        add(source, std::move(next));
    }
    if (levels_.empty())
        return source;
    return levels_[static_cast<std::size_t>(std::min(std::max(level, first_), levelsMade()) - first_)];
}

const Raster* ReducedCopies::madeLevel(int level) const
{
    if (levels_.empty() || level < first_)
        return nullptr;
    return &levels_[static_cast<std::size_t>(std::min(level, levelsMade()) - first_)];
}

Raster ReducedCopies::nextLevel(const Raster& source, const std::function<bool()>& stop) const
{
    if (levels_.empty()) {
        const int first = firstLevel(source);
        if (levelBytes(source, first) > budget(source))
            return {};
        return first == 1 ? halvedUnlessStopped(source, stop) : quarteredKeepingDarkLines(source);
    }
    const Raster& last = levels_.back();
    // A single pixel halves to itself: deeper levels stop there.
    if (last.width() <= 1 && last.height() <= 1)
        return {};
    // The rounding up of odd sizes and rows would pass the budget by a hair in the last, tiny
    // levels, which the drawing can do without.
    const std::size_t next = copyBytes((last.width() + 1) / 2, (last.height() + 1) / 2, last.pixelFormat());
    if (byteSize() + next > budget(source))
        return {};
    return halvedUnlessStopped(last, stop);
}

void ReducedCopies::add(const Raster& source, Raster next)
{
    if (levels_.empty())
        first_ = firstLevel(source);
    levels_.push_back(std::move(next));
}

std::size_t ReducedCopies::byteSize() const
{
    std::size_t bytes = 0;
    for (const Raster& copy : levels_)
        bytes += copy.byteSize();
    return bytes;
}

} // namespace zorvik
