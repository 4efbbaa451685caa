#pragma once
// Showing a raster without copying it: a QImage over the raster's own rows, cut to the part
// that is to be drawn, so a repaint costs the same whatever the size of the picture.

#include "core/raster.h"

#include <QImage>
#include <QRect>

namespace zorvik {

// The image format that reads the raster's rows as they are, or Format_Invalid for 4-bit rows,
// which no image format matches.
QImage::Format imageFormatOf(PixelFormat format);

// A 32-bit colour copy of the part `area` of the raster (which must lie inside it).
QImage colourCopyOfRegion(const Raster& raster, const QRect& area);

// The part `region` of the raster (clipped to it) as an image. For every format but 4 bits the
// image shares the raster's memory and is valid while the raster lives unchanged; 4-bit rows
// have no such image format, and 32-bit ones leave their unused byte as the file had it: both
// are converted, the region only.
QImage imageOfRegion(const Raster& raster, const QRect& region);

// The raster pixels under `area` of a control that shows `pixelsPerUnit` of them in each of its
// units, widened to whole pixels.
QRect rasterAreaUnder(const QRect& area, double pixelsPerUnit);

} // namespace zorvik
