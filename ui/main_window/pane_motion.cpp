// Dragging pictures with the left button, and the synchronous movement of the other panes
// while Ctrl is held. Every way of moving a picture (drag, wheel, keys, gauge) goes through
// movePanes, so Ctrl means the same everywhere.

#include "ui/main_window/main_window.h"

namespace zorvik {
namespace {

// The panes that follow a Ctrl-move in pane n, in the order they move.
constexpr int kFollowers[3][2] = {{2, 3}, {1, 3}, {2, 1}};

} // namespace

// Followers take the step the leader actually made, each cut by its own bounds: a leader
// stopped at its end holds the others where they are, so aligned strips stay aligned.
void MainWindow::movePanes(Pane& leader, QPoint step, bool inStep, MoveLimit limit)
{
    auto moveOne = [limit](Pane& pane, QPoint wanted) {
        const QPoint step = limit == MoveLimit::Free ? wanted : pane.boundedStep(wanted);
        pane.moveBy(step.x(), step.y());
        return step;
    };
    const QPoint made = moveOne(leader, step);
    if (!inStep)
        return;
    for (int follower : kFollowers[leader.number() - 1])
        if (pane(follower).followsInStep())
            moveOne(pane(follower), made);
}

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
    movePanes(pane, step, (event.modifiers & Qt::ControlModifier) != 0, MoveLimit::Free);
}

void MainWindow::pictureMouseUp(Pane&, const ImageMouseEvent&)
{
    dragging_ = false;
}

} // namespace zorvik
