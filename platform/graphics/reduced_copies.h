#pragma once
// Reduced copies of a raster for drawing it small: each copy is the one before halved by
// averaging every 2x2 block of pixels, so thin lines fade instead of breaking up or vanishing.
// Each copy holds a quarter of the pixels of the one before; together they never take more than
// a third of what the raster would take at the copies' depth (its own, 8-bit grey or 24-bit).

#include "platform/graphics/raster.h"

#include <cstddef>
#include <vector>

namespace zorvik {

// The raster halved by averaging each 2x2 block, rounding to the nearest value. An odd last
// column or row averages the pixels it has. 8-bit grey, 24-bit and 32-bit rasters keep their
// format; other pictures of greys alone come out as 8-bit grey, the rest as 24-bit colour.
Raster halvedByAveraging(const Raster& source);

class ReducedCopies {
public:
    // Copy `level` of `source`: level 1 is half its width and height, level 2 a quarter, and so
    // on while all the copies together fit in their budget (see above); a deeper level
    // gives the deepest copy there is, or `source` itself when there is none. Made, with the
    // levels before it, when first asked for; `source` must be the raster the copies made so far
    // came from.
    const Raster& level(const Raster& source, int level);
    // Forgets every copy: the raster they came from has changed.
    void clear() { levels_.clear(); }
    int levelsMade() const { return static_cast<int>(levels_.size()); }
    // Pixel memory the copies take.
    std::size_t byteSize() const;

private:
    std::vector<Raster> levels_;
};

} // namespace zorvik
