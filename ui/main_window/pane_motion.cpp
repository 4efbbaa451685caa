// Dragging pictures with the left button, and the synchronous movement of the other panes
// while Ctrl is held.

#include "ui/main_window/form1.h"

namespace zorvik {
namespace {

// The panes that follow a Ctrl-drag in pane n, in the order they move.
constexpr int kFollowers[3][2] = {{2, 3}, {1, 3}, {2, 1}};

} // namespace

void TForm1::mouseDown(Pane& pane, const ImageMouseEvent& event)
{
    if (event.button == Qt::RightButton && (event.modifiers & Qt::ControlModifier))
        StampTextLabel(pane.image(), event.x, event.y);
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
    pane.moveBy(dx, dy);
    if (!(event.modifiers & Qt::ControlModifier))
        return;
    for (int follower : kFollowers[pane.number() - 1])
        if (this->pane(follower).syncFlag())
            this->pane(follower).moveBy(dx, dy);
}

} // namespace zorvik
