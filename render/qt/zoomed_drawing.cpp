#include "render/qt/zoomed_drawing.h"

#include "document/picture_copies.h"
#include "render/qt/raster_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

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

// `area` of the picture drawn from `source`, whose pixels each stand for `factor` picture pixels,
// with the pixel under the middle of each screen pixel: quick at any size, if rough.
void drawSampled(QPainter& painter, const Raster& source, const QRect& area, int factor, double scale)
{
    const QRectF target(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale);
    const int width = std::max(1, static_cast<int>(std::ceil(target.width())));
    const int height = std::max(1, static_cast<int>(std::ceil(target.height())));
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double pictureX = area.x() + (x + 0.5) * area.width() / width;
        columns[static_cast<std::size_t>(x)] = std::clamp(static_cast<int>(pictureX) / factor, 0, source.width() - 1);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const double pictureY = area.y() + (y + 0.5) * area.height() / height;
        const int row = std::clamp(static_cast<int>(pictureY) / factor, 0, source.height() - 1);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const PaletteEntry colour = source.pixelColor(columns[static_cast<std::size_t>(x)], row);
            out[x] = qRgb(colour.red, colour.green, colour.blue);
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, QRectF(image.rect()));
}

} // namespace

void ZoomedDrawing::drawStandIn(QPainter& painter, const Raster& raster, const PictureCopies& copies, const QRect& area,
                                int level, double scale)
{
    auto drawFrom = [&](const ReducedCopies& made) {
        const Raster* copy = made.madeLevel(level);
        drawSampled(painter, copy ? *copy : raster, area, copy ? 1 << std::min(level, made.levelsMade()) : 1, scale);
    };
    copies.withMadeSoFar(drawFrom);
}

int ZoomedDrawing::levelFor(double zoom)
{
    if (zoom >= 1.0)
        return 0;
    // A whisker of tolerance so that 1/8 computed one way or another draws from the 1/8 copy.
    return std::max(0, static_cast<int>(std::floor(std::log2(1.0 / zoom) + 1e-9)));
}

void ZoomedDrawing::draw(QPainter& painter, const Raster& raster, PictureCopies& copies, const QRect& exposed,
                         double zoom, qreal ratio)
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
    if (!copies.atHand(raster, level)) {
        drawStandIn(painter, raster, copies, area, level, scale);
        return;
    }
    ReducedCopies& made = copies.made();
    const Raster& copy = made.level(raster, level);
    // The copies stop where a deeper one would cost too much; a deeper level asked for is drawn
    // from the deepest there is, smoothed the rest of the way.
    const int factor = 1 << std::min(level, made.levelsMade());
    const QRect inCopy = areaInCopy(area, factor).intersected(QRect(0, 0, copy.width(), copy.height()));
    drawSourceArea(painter, copy, inCopy, factor, scale, zoom * factor < 1.0);
}

void ZoomedDrawing::drawPartial(QPainter& painter, const Raster& raster, const QRect& ready, const QRect& exposed,
                                double zoom, qreal ratio)
{
    const double scale = zoom / ratio;
    // Unsmoothed: smoothing the whole picture down on every new band would hold the window up.
    drawSourceArea(painter, raster, rasterAreaUnder(exposed, 1 / scale).intersected(ready), 1, scale, false);
}

} // namespace zorvik
