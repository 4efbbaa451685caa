#pragma once
// Showing a TIFF page the way its orientation tag says it is meant to be seen.

#include "core/raster.h"

namespace zorvik {

// The page as it is meant to be seen, from its rows as stored and its orientation tag (1 to 8: the
// TIFF meanings of which side row 0 and column 0 stand for). Orientations 5 to 8 swap width and
// height. Keeps the pixel format and palette; 1 gives the raster back unchanged.
Raster uprightFromStored(Raster stored, int orientation);

} // namespace zorvik
