/*
 * Turns mouse events on a pane into picture moves through the pane sync. A left press starts a
 * drag, moves are passed on while it lasts, and a release or reset ends it. Ctrl with the right
 * button stamps a label instead.
 */
#include "ui/main_window/pane_drag.h"

#include "ui/main_window/pane.h"
#include "ui/main_window/pane_sync.h"
#include "widgets/image_control.h"

namespace zorvik {

PaneDrag::PaneDrag(PaneSync& sync, StampLabel stampLabel) : sync_(sync), stampLabel_(std::move(stampLabel)) {}

void PaneDrag::mouseDown(Pane& pane, const ImageMouseEvent& event)
{
    if (event.button == Qt::RightButton && (event.modifiers & Qt::ControlModifier))
        stampLabel_(pane, event.x, event.y);
    if (event.button == Qt::LeftButton) {
        dragging_ = true;
        origin_ = QPoint(event.x, event.y);
    } else {
        // Pressing another button breaks off a running drag.
        dragging_ = false;
    }
}

void PaneDrag::mouseMove(Pane& pane, const ImageMouseEvent& event)
{
    if (!dragging_)
        return;
    // Measured from the press point, which stays fixed: pressed at (100, 50), an event at (103,
    // 48) gives (3, -2). Ctrl is read on each move, so it can change during a drag.
    const QPoint step = QPoint(event.x, event.y) - origin_;
    sync_.move(pane, step, (event.modifiers & Qt::ControlModifier) != 0, MoveLimit::Free);
}

void PaneDrag::mouseUp(Pane&, const ImageMouseEvent&)
{
    dragging_ = false;
}

void PaneDrag::reset()
{
    dragging_ = false;
    origin_ = QPoint();
}

} // namespace zorvik
