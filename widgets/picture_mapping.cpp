/*
 * Converts a picture point to a panel point in three steps, stretched rows, scale and offset, and
 * undoes them in reverse order on the way back. The corner-point functions do the first two steps;
 * the view-point functions wrap them with the offset. The inputs are copied at construction, so a
 * later zoom or move does not reach an existing mapping.
 */
#include "widgets/picture_mapping.h"

#include "widgets/image_control.h"

#include <cmath>
#include <utility>

namespace zorvik {

PictureMapping::PictureMapping(QRect extent, double zoom, double deviceRatio, std::optional<StretchedRows> stretched)
    : extent_(extent), zoom_(zoom), deviceRatio_(deviceRatio), stretched_(std::move(stretched))
{}

PictureMapping PictureMapping::of(const ImageControl& image)
{
    return PictureMapping(image.geometry(), image.zoom(), image.devicePixelRatioF(), image.stretchedRows());
}

double PictureMapping::naturalY(double pictureY) const
{
    return stretched_ ? stretched_->naturalY(pictureY) : pictureY;
}

double PictureMapping::pictureY(double naturalY) const
{
    return stretched_ ? stretched_->pictureY(naturalY) : naturalY;
}

// The arithmetic is the image control's own, step for step, so that a point found here lands on
// the very pixel the control draws there.
QPointF PictureMapping::cornerPointOf(QPointF picturePoint) const
{
    // Zoom 3 at ratio 1.5 is a factor of 2: without stretched rows, (10, 4) lands on (20, 8).
    return QPointF(picturePoint.x(), naturalY(picturePoint.y())) * (zoom_ / deviceRatio_);
}

QPointF PictureMapping::pictureAtCornerPoint(QPointF cornerPoint) const
{
    const QPointF natural = cornerPoint * (deviceRatio_ / zoom_);
    return {natural.x(), pictureY(natural.y())};
}

QPointF PictureMapping::viewPointOf(QPointF picturePoint) const
{
    return QPointF(offset()) + cornerPointOf(picturePoint);
}

QPointF PictureMapping::pictureAt(QPointF viewPoint) const
{
    return pictureAtCornerPoint(viewPoint - QPointF(offset()));
}

QPoint PictureMapping::picturePixelAt(QPoint viewPoint) const
{
    // Floor, because a cast rounds towards zero: -0.5, just left of the picture, must give -1 and
    // not pixel 0.
    const QPointF point = pictureAtCornerPoint(QPointF(viewPoint - offset()));
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

} // namespace zorvik
