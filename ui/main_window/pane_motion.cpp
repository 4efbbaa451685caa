// Dragging pictures with the left button; with Ctrl held the panes that follow in step go along.

#include "ui/main_window/main_window.h"

namespace zorvik {

void MainWindow::pictureMouseDown(Pane& pane, const ImageMouseEvent& event)
{
    if (event.button == Qt::RightButton && (event.modifiers & Qt::ControlModifier))
        stampTextLabel(pane.image(), event.x, event.y);
    if (event.button == Qt::LeftButton) {
        dragging_ = true;
        dragOrigin_ = QPoint(event.x, event.y);
    } else {
        dragging_ = false;
    }
}

void MainWindow::pictureMouseMove(Pane& pane, const ImageMouseEvent& event)
{
    if (!dragging_)
        return;
    const QPoint step = QPoint(event.x, event.y) - dragOrigin_;
    paneSync_->move(pane, step, (event.modifiers & Qt::ControlModifier) != 0, MoveLimit::Free);
}

void MainWindow::pictureMouseUp(Pane&, const ImageMouseEvent&)
{
    dragging_ = false;
}

} // namespace zorvik
