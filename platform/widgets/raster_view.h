#pragma once
// Showing a raster without copying it: a QImage over the raster's own rows, cut to the part
// that is to be drawn, so a repaint costs the same whatever the size of the picture.

#include <QImage>
#include <QRect>

namespace zorvik {

class Raster;

// The part `region` of the raster (clipped to it) as an image. For every format but 4 bits the
// image shares the raster's memory and is valid while the raster lives unchanged; 4-bit rows
// have no such image format and are converted, the region only.
QImage imageOfRegion(const Raster& raster, const QRect& region);

} // namespace zorvik
