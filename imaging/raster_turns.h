#pragma once
// Turning a raster by whole quarter turns. Angles are in degrees, counter-clockwise: 90 turns the
// picture a quarter to the left, 270 a quarter to the right.

#include "core/raster.h"

#include <memory>

namespace zorvik {

// A new raster holding `source` turned by `angle`. Raises BitmapError when the source is not
// 24-bit, or when the angle is 0 or more and not a multiple of 90. The quarter is
// (angle / 90) % 4 with C++'s truncating division, so 360 copies, 450 turns by 90 and -45
// copies; negative quarters (-90, -180, -270) give no raster at all.
std::unique_ptr<Raster> rotatedCopy(int angle, const Raster& source);

// True for exactly 0, 90, 180 and 270: the angles the in-place turns accept.
bool isQuarterTurnAngle(int angle);

// Turns `raster` in place by exactly 0, 90, 180 or 270; false for any other angle or no raster.
// Raises what rotatedCopy raises, with the raster left as it was.
bool rotateRaster(int angle, Raster* raster);

} // namespace zorvik
