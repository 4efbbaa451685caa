#pragma once
// Mirroring a raster in place along either axis.

#include "core/raster.h"

namespace zorvik {

// Converts `raster` to 24 bits (keeping its appearance), then mirrors it: horizontal reverses
// every row (left and right change places), otherwise the order of the rows is reversed (top and
// bottom change places). True whenever a raster is given, also when it has no pixels.
bool mirrorRaster(Raster* raster, bool horizontal);

} // namespace zorvik
