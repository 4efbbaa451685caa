// Dragging pictures with the left button, and the synchronous movement of the other panes
// while Ctrl is held. Every way of moving a picture (drag, wheel, keys, gauge) goes through
// movePanes, so Ctrl means the same everywhere.

#include "ui/main_window/form1.h"

namespace zorvik {
namespace {

// The panes that follow a Ctrl-move in pane n, in the order they move.
constexpr int kFollowers[3][2] = {{2, 3}, {1, 3}, {2, 1}};

} // namespace

// Followers take the step the leader actually made, each cut by its own bounds: a leader
// stopped at its end holds the others where they are, so aligned strips stay aligned.
void TForm1::movePanes(Pane& leader, QPoint step, bool inStep, MoveLimit limit)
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
        if (pane(follower).syncFlag())
            moveOne(pane(follower), made);
}

void TForm1::pictureMouseDown(Pane& pane, const ImageMouseEvent& event)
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

void TForm1::pictureMouseMove(Pane& pane, const ImageMouseEvent& event)
{
    if (!Dragging)
        return;
    const QPoint step(event.x - DragOriginX, event.y - DragOriginY);
    movePanes(pane, step, (event.modifiers & Qt::ControlModifier) != 0, MoveLimit::Free);
}

void TForm1::pictureMouseUp(Pane&, const ImageMouseEvent&)
{
    Dragging = false;
}

} // namespace zorvik
