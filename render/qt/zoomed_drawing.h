#pragma once
// Drawing a raster at a zoom other than natural size, the exposed part only. Zoomed out, the
// picture comes from reduced copies whose halvings keep thin dark lines visible (or, at a level
// with no copy, from the exposed part halved the same way) and only the last, less-than-halving
// step is smoothed; zoomed in, each picture pixel is a sharp square. The copies of a large
// picture are made on a worker, and until the one needed is there the picture is drawn from the
// nearest one ready (or from itself), a pixel sampled for each screen pixel.

#include "render/reduced_copies.h"

#include <QRect>

class QPainter;

namespace zorvik {

class PictureCopies;

class ZoomedDrawing {
public:
    // Draws the part of `raster` under `exposed` (control units) at `zoom` device pixels per
    // picture pixel on a screen of `ratio` device pixels per control unit, from `copies`, the
    // reduced copies of `raster`, which are made when first needed.
    static void draw(QPainter& painter, const Raster& raster, PictureCopies& copies, const QRect& exposed, double zoom,
                     qreal ratio);
    // The same for a raster still being filled, of which only `ready` may be read: no copies
    // are made or used, since they would go stale with the next rows.
    static void drawPartial(QPainter& painter, const Raster& raster, const QRect& ready, const QRect& exposed,
                            double zoom, qreal ratio);

    // The copy to draw from at `zoom`: the smallest that still has at least one pixel for every
    // screen pixel (0: the raster itself).
    static int levelFor(double zoom);

private:
    static void drawStandIn(QPainter& painter, const Raster& raster, const PictureCopies& copies, const QRect& area,
                            int level, double scale);
};

} // namespace zorvik
