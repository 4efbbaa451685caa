#include "ui/main_window/axis_place.h"

#include <algorithm>

namespace zorvik {

AxisPlace placeAlong(const BevelPanel& panel, const ImageControl& image, Qt::Orientation axis)
{
    const int margin = panel.contentMargin();
    const bool across = axis == Qt::Horizontal;
    const QSize picture = image.pictureExtent();
    return {across ? image.x() : image.y(), across ? picture.width() : picture.height(), margin,
            std::max(0, (across ? panel.width() : panel.height()) - 2 * margin)};
}

} // namespace zorvik
