#pragma once
// Drawing a raster at a zoom other than natural size, the exposed part only. Zoomed out, the
// picture comes from reduced copies whose halvings keep thin dark lines visible (or, at a level
// with no copy, from the exposed part halved the same way) and only the last, less-than-halving
// step is smoothed; zoomed in, each picture pixel is a sharp square.

#include "platform/graphics/reduced_copies.h"

#include <QRect>

class QPainter;

namespace zorvik {

class ZoomedDrawing {
public:
    // Draws the part of `raster` under `exposed` (control units) at `zoom` device pixels per
    // picture pixel on a screen of `ratio` device pixels per control unit. Reduced copies of
    // `raster` are made when first needed and kept until forget().
    void draw(QPainter& painter, const Raster& raster, const QRect& exposed, double zoom, qreal ratio);
    // The same for a raster still being filled, of which only `ready` may be read: no copies
    // are made or used, since they would go stale with the next rows.
    void drawPartial(QPainter& painter, const Raster& raster, const QRect& ready, const QRect& exposed, double zoom,
                     qreal ratio) const;
    // The picture changed: its copies are of no use any more.
    void forget() { copies_.clear(); }
    const ReducedCopies& copies() const { return copies_; }

    // The copy to draw from at `zoom`: the smallest that still has at least one pixel for every
    // screen pixel (0: the raster itself).
    static int levelFor(double zoom);

private:
    ReducedCopies copies_;
};

} // namespace zorvik
