#pragma once
// Reduced copies of a raster for drawing it small: each copy is the one before halved so that
// thin dark lines stay visible (see halving.h). Each holds a quarter of the pixels of the one
// before, at the copies' depth (the raster's own, 8-bit grey or 24-bit).
//
// Budget: all the copies together take at most a third of what the raster would take at the
// copies' depth, and never more than the raster itself takes for each byte of a copy's pixel (its
// own size for grey copies), which binds only for 1-bit pictures. A level whose copy alone would
// pass that is skipped: level 1 of a 1-bit picture (its 8-bit half is twice the picture's size).
// Level 2 is then made straight from the picture, and zooms between 1/2 and 1 halve just the part
// drawn (halvedPart), so the grey copies of a 1-bit picture take about two thirds of its size.

#include "render/halving.h"
#include "core/raster.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace zorvik {

class ReducedCopies {
public:
    // The first level made for `source`: 1, or 2 when level 1 is skipped (see above).
    static int firstLevel(const Raster& source);
    // What the copies of `source` may take together.
    static std::size_t budget(const Raster& source);
    // The deepest level the copies of `source` reach within their budget; 0 when there is none.
    static int deepestLevel(const Raster& source);

    // Copy `level` of `source`: level 1 is half its width and height, level 2 a quarter, and so
    // on while all the copies together fit in their budget; a deeper level gives the deepest copy
    // there is, a skipped one the first copy, and `source` itself comes back when there is none.
    // Made, with the levels before it, when first asked for; `source` must be the raster the
    // copies made so far came from.
    const Raster& level(const Raster& source, int level);
    // Copy `level` if it is made, else the deepest one made before it; nothing when none is.
    // Makes nothing.
    const Raster* madeLevel(int level) const;
    // The next level of `source` (the first when none is made), made without changing what is
    // held, so that another thread may draw from the copies meanwhile. Empty when no deeper level
    // fits the budget, or when `stop` says to give up halfway (it is asked between rows).
    Raster nextLevel(const Raster& source, const std::function<bool()>& stop = {}) const;
    // Keeps a level that nextLevel made.
    void add(const Raster& source, Raster next);
    // Forgets every copy: the raster they came from has changed.
    void clear() { levels_.clear(); }
    // The deepest level made, 0 when none is.
    int levelsMade() const { return levels_.empty() ? 0 : first_ + static_cast<int>(levels_.size()) - 1; }
    // Pixel memory the copies take.
    std::size_t byteSize() const;

private:
    int first_ = 1;
    std::vector<Raster> levels_;
};

} // namespace zorvik
