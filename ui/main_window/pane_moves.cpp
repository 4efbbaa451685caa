// The move-to commands of a pane and the plain moves that dragging makes.

#include "ui/main_window/pane.h"

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/image_control.h"

namespace zorvik {
namespace {

// The panel's outer size and the picture's size along the axis, in the offset's units (0 for
// an empty picture).
std::pair<int, int> panelAndPictureSize(const BevelPanel& panel, QSize picture, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? std::pair{panel.width(), picture.width()}
                                  : std::pair{panel.height(), picture.height()};
}

} // namespace

void Pane::moveBy(int dx, int dy)
{
    setOffset(offset() + QPoint(dx, dy));
}

void Pane::setOffsetAlong(Qt::Orientation axis, int value)
{
    const QPoint now = offset();
    setOffset(axis == Qt::Horizontal ? QPoint(value, now.y()) : QPoint(now.x(), value));
}

void Pane::moveToStart(Qt::Orientation axis)
{
    setOffsetAlong(axis, 1);
}

// The picture's end lands in the middle of the panel, so the end is seen in its first half.
void Pane::moveToEnd(Qt::Orientation axis)
{
    const auto [panel, picture] = panelAndPictureSize(*panel_, image_->pictureExtent(), axis);
    setOffsetAlong(axis, panel - picture - panel / 2);
}

// The picture's middle lands on the panel's far edge.
void Pane::moveToMiddle(Qt::Orientation axis)
{
    const auto [panel, picture] = panelAndPictureSize(*panel_, image_->pictureExtent(), axis);
    setOffsetAlong(axis, panel - picture / 2);
}

} // namespace zorvik
