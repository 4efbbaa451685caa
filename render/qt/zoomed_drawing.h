#pragma once
// Drawing a raster at a zoom other than natural size, the exposed part only. Zoomed out, the
// picture comes from reduced copies whose halvings keep thin dark lines visible (or, at a level
// with no copy, from the exposed part halved the same way) and only the last, less-than-halving
// step is smoothed; zoomed in, each picture pixel is a sharp square. The copies of a large
// picture are made on a worker, and until the one needed is there the picture is drawn from the
// nearest one ready (or from itself), a pixel sampled for each screen pixel.

#include "render/reduced_copies.h"

#include <QRect>
#include <cstddef>
#include <functional>
#include <memory>

class QPainter;

namespace zorvik {

class BackgroundCopies;

class ZoomedDrawing {
public:
    // `news` is called on the worker's thread when copies made there are ready; it must only post
    // a message, whose handling calls takeNews().
    explicit ZoomedDrawing(std::function<void()> news = {});
    ~ZoomedDrawing();
    ZoomedDrawing(const ZoomedDrawing&) = delete;
    ZoomedDrawing& operator=(const ZoomedDrawing&) = delete;

    // Draws the part of `raster` under `exposed` (control units) at `zoom` device pixels per
    // picture pixel on a screen of `ratio` device pixels per control unit. Reduced copies of
    // `raster` are made when first needed (those of a large one on the worker) and kept until
    // forget(); `raster` must stay unchanged until then.
    void draw(QPainter& painter, const Raster& raster, const QRect& exposed, double zoom, qreal ratio);
    // The same for a raster still being filled, of which only `ready` may be read: no copies
    // are made or used, since they would go stale with the next rows.
    void drawPartial(QPainter& painter, const Raster& raster, const QRect& ready, const QRect& exposed, double zoom,
                     qreal ratio) const;
    // The picture is about to change or has changed: its copies are of no use any more, and the
    // worker stops making them.
    void forget();
    // Keeps what the worker has finished; true when there is more to draw than before.
    bool takeNews();
    bool makingCopies() const { return making_ != nullptr; }
    // Pixel memory the copies take, those being made included.
    std::size_t copiesBytes() const;

    // The copy to draw from at `zoom`: the smallest that still has at least one pixel for every
    // screen pixel (0: the raster itself).
    static int levelFor(double zoom);

private:
    // Whether the copy for `level` can be drawn from at once: made, or quick enough to make in
    // the paint. Otherwise the worker is set to make it.
    bool copyAtHand(const Raster& raster, int level);
    void drawStandIn(QPainter& painter, const Raster& raster, const QRect& area, int level, double scale) const;

    ReducedCopies copies_;
    std::unique_ptr<BackgroundCopies> making_;
    // A copy could not be made: the drawing makes do with those there are.
    bool copiesFailed_ = false;
    std::function<void()> news_;
};

} // namespace zorvik
