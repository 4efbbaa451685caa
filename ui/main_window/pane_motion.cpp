// Moving pictures inside their panes: dragging with the left button, synchronous movement of
// the other panes while Ctrl is held, the synchronous-movement flags and the move-to commands.

#include "ui/main_window/form1.h"

#include <QAction>

namespace zorvik {
namespace {

// The panes that follow a Ctrl-drag in pane n, in the order they move.
constexpr int kFollowers[3][2] = {{2, 3}, {1, 3}, {2, 1}};

void moveBy(Pane& pane, int dx, int dy)
{
    pane.image->setOffset(pane.image->offset() + QPoint(dx, dy));
}

// The coordinate of the pane's offset along the axis, set to value.
void setOffsetAlong(Pane& pane, Qt::Orientation axis, int value)
{
    const QPoint offset = pane.image->offset();
    pane.image->setOffset(axis == Qt::Horizontal ? QPoint(value, offset.y()) : QPoint(offset.x(), value));
}

// The panel's outer size and the picture's size along the axis (0 for an empty picture).
std::pair<int, int> panelAndPictureSize(const Pane& pane, Qt::Orientation axis)
{
    const QSize picture = pane.image->pictureExtent();
    return axis == Qt::Horizontal ? std::pair{pane.panel->width(), picture.width()}
                                  : std::pair{pane.panel->height(), picture.height()};
}

} // namespace

void TForm1::mouseDown(Pane& pane, const ImageMouseEvent& event)
{
    if (event.button == Qt::RightButton && (event.modifiers & Qt::ControlModifier))
        StampTextLabel(pane.image, event.x, event.y);
    if (event.button == Qt::LeftButton) {
        Dragging = true;
        DragOriginX = event.x;
        DragOriginY = event.y;
    } else {
        Dragging = false;
    }
}

void TForm1::mouseMove(Pane& pane, const ImageMouseEvent& event)
{
    if (!Dragging)
        return;
    const int dx = event.x - DragOriginX;
    const int dy = event.y - DragOriginY;
    moveBy(pane, dx, dy);
    if (!(event.modifiers & Qt::ControlModifier))
        return;
    for (int follower : kFollowers[pane.number - 1])
        if (this->pane(follower).syncItem->isChecked())
            moveBy(this->pane(follower), dx, dy);
}

void TForm1::toggleSync(Pane& pane)
{
    pane.syncItem->setChecked(!pane.syncItem->isChecked());
    pane.syncPopupItem->setChecked(pane.syncItem->isChecked());
}

void TForm1::moveToStart(Pane& pane, Qt::Orientation axis)
{
    setOffsetAlong(pane, axis, 1);
}

// The picture's end lands in the middle of the panel, so the end is seen in its first half.
void TForm1::moveToEnd(Pane& pane, Qt::Orientation axis)
{
    const auto [panel, picture] = panelAndPictureSize(pane, axis);
    setOffsetAlong(pane, axis, panel - picture - panel / 2);
}

// The picture's middle lands on the panel's far edge.
void TForm1::moveToMiddle(Pane& pane, Qt::Orientation axis)
{
    const auto [panel, picture] = panelAndPictureSize(pane, axis);
    setOffsetAlong(pane, axis, panel - picture / 2);
}

} // namespace zorvik
