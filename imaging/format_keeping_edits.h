#pragma once
// Quarter turns and mirrors that keep a raster's pixel format and palette, for pictures held at
// their own depth: a bilevel scan stays at one bit per pixel throughout, never passing through a
// copy at 8 or 24 bits. Angles are in degrees, counter-clockwise.

#include "core/raster.h"

namespace zorvik {

// Turns `raster` in place counter-clockwise by exactly 0, 90, 180 or 270 degrees, keeping its pixel format
// and palette (every Raster format: 1, 4, 8, 15, 16, 24, 32 bits). False for any other angle; the raster is
// left as it was when memory for the turned copy cannot be had (OutOfMemoryError propagates).
bool turnKeepingFormat(int counterClockwiseDegrees, Raster& raster);

// Mirrors in place keeping format and palette: horizontal reverses every row (left and right change places),
// otherwise the order of rows is reversed.
void mirrorKeepingFormat(Raster& raster, bool horizontal);

} // namespace zorvik
