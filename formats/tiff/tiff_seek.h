#pragma once
// Where a seek of libtiff's client procedures lands, for TIFF files held in memory: from the
// start, the position or the end, past the end allowed as in a file. Nothing on an overflow or
// beyond what a file offset can be.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace zorvik {

inline std::optional<std::uint64_t> tiffSeekTarget(std::uint64_t position, std::uint64_t size, std::uint64_t offset,
                                                   int whence)
{
    const std::uint64_t base = whence == SEEK_CUR ? position : whence == SEEK_END ? size : 0;
    std::uint64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) ||
        target > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return target;
}

} // namespace zorvik
