/*
 * Reads the panel's and the picture's geometry and reduces it to one axis, horizontal or vertical.
 */
#include "ui/main_window/axis_place.h"

#include <algorithm>

namespace zorvik {

AxisPlace placeAlong(const BevelPanel& panel, const ImageControl& image, Qt::Orientation axis)
{
    const QRect view = panel.contentArea();
    const bool across = axis == Qt::Horizontal;
    const QSize picture = image.pictureExtent();
    // The values follow AxisPlace's field order; a negative view length becomes 0.
    return {across ? image.x() : image.y(), across ? picture.width() : picture.height(),
            across ? view.left() : view.top(), std::max(0, across ? view.width() : view.height())};
}

} // namespace zorvik
