#include "platform/widgets/zoomed_drawing.h"

#include "platform/widgets/raster_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

// Draws `image`, whose pixels each stand for `factor` picture pixels, onto the control where the
// picture pixels under `area` (in the image's pixels) are shown.
void drawImageOver(QPainter& painter, const QImage& image, const QRect& area, int factor, double scale, bool smooth)
{
    if (image.isNull())
        return;
    const double unit = factor * scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(QRectF(area.x() * unit, area.y() * unit, area.width() * unit, area.height() * unit), image,
                      QRectF(image.rect()));
}

// Draws `area` of `source`, whose pixels each stand for `factor` picture pixels.
void drawSourceArea(QPainter& painter, const Raster& source, const QRect& area, int factor, double scale, bool smooth)
{
    drawImageOver(painter, imageOfRegion(source, area), area, factor, scale, smooth);
}

// `area` of the picture in the pixels of a copy `factor` times smaller, widened to whole pixels.
QRect areaInCopy(const QRect& area, int factor)
{
    const int left = area.left() / factor;
    const int top = area.top() / factor;
    return QRect(QPoint(left, top), QPoint(area.right() / factor, area.bottom() / factor));
}

} // namespace

int ZoomedDrawing::levelFor(double zoom)
{
    if (zoom >= 1.0)
        return 0;
    // A whisker of tolerance so that 1/8 computed one way or another draws from the 1/8 copy.
    return std::max(0, static_cast<int>(std::floor(std::log2(1.0 / zoom) + 1e-9)));
}

void ZoomedDrawing::draw(QPainter& painter, const Raster& raster, const QRect& exposed, double zoom, qreal ratio)
{
    const double scale = zoom / ratio;
    const QRect area = rasterAreaUnder(exposed, 1 / scale).intersected(QRect(0, 0, raster.width(), raster.height()));
    if (area.isEmpty())
        return;
    const int level = levelFor(zoom);
    if (level == 0) {
        drawSourceArea(painter, raster, area, 1, scale, zoom < 1.0);
        return;
    }
    if (level < ReducedCopies::firstLevel(raster)) {
        // No copy is kept at this level, to save memory: the part drawn is halved now, a screenful
        // at most, so thin lines stay visible here too.
        const QRect halfSize(0, 0, (raster.width() + 1) / 2, (raster.height() + 1) / 2);
        const QRect inHalf = areaInCopy(area, 2).intersected(halfSize);
        const Raster half = halvedPart(raster, inHalf.x(), inHalf.y(), inHalf.width(), inHalf.height());
        drawImageOver(painter, imageOfRegion(half, QRect(0, 0, half.width(), half.height())), inHalf, 2, scale,
                      zoom * 2 < 1.0);
        return;
    }
    const Raster& copy = copies_.level(raster, level);
    // The copies stop where a deeper one would cost too much; a deeper level asked for is drawn
    // from the deepest there is, smoothed the rest of the way.
    const int factor = 1 << std::min(level, copies_.levelsMade());
    const QRect inCopy = areaInCopy(area, factor).intersected(QRect(0, 0, copy.width(), copy.height()));
    drawSourceArea(painter, copy, inCopy, factor, scale, zoom * factor < 1.0);
}

void ZoomedDrawing::drawPartial(QPainter& painter, const Raster& raster, const QRect& ready, const QRect& exposed,
                                double zoom, qreal ratio) const
{
    const double scale = zoom / ratio;
    // Unsmoothed: smoothing the whole picture down on every new band would hold the window up.
    drawSourceArea(painter, raster, rasterAreaUnder(exposed, 1 / scale).intersected(ready), 1, scale, false);
}

} // namespace zorvik
