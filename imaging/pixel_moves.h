#pragma once
// The pixel-moving cores of turning and mirroring, for 24-bit rasters only. They move pixels as
// whole three-byte units and never write a row beyond its first 3 x width bytes.

#include "core/raster.h"

namespace zorvik {

// Writes `source` turned counter-clockwise by quarter x 90 degrees (quarter 0..3) into
// `destination`, which must already be 24-bit with the turned width and height.
void writeQuarterTurn(const Raster& source, Raster& destination, int quarter);

// Reverses every row in place: left and right change places.
void reverseEveryRow(Raster& raster);

// Reverses the order of the rows in place: top and bottom change places.
void reverseRowOrder(Raster& raster);

} // namespace zorvik
