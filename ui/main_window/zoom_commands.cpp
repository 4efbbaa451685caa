// Zoom commands on a pane and, in step, on the marked panes.

#include "ui/main_window/main_window.h"

#include "widgets/pane_stack.h"

namespace zorvik {
namespace {

void runZoom(Pane& pane, ZoomCommand command, double factor, QPoint anchorInPanel)
{
    switch (command) {
    case ZoomCommand::In:
    case ZoomCommand::Out: pane.setZoom(pane.zoom() * factor, anchorInPanel); break;
    case ZoomCommand::NaturalSize: pane.zoomToNaturalSize(anchorInPanel); break;
    case ZoomCommand::FitWidth: pane.fitWidth(); break;
    case ZoomCommand::FitWhole: pane.fitWhole(); break;
    }
}

} // namespace

void MainWindow::zoomPanes(Pane& leader, ZoomCommand command, QPoint anchorInPanel, bool inStep, int steps)
{
    const double before = leader.zoom();
    if (command == ZoomCommand::In || command == ZoomCommand::Out)
        leader.zoomBySteps(command == ZoomCommand::In ? steps : -steps, anchorInPanel);
    else
        runZoom(leader, command, 1.0, anchorInPanel);
    if (!inStep)
        return;
    // Followers change their zoom by the leader's factor rather than step on their own, so
    // strips shown at different scales keep the ratio of their scales. Each keeps still the
    // point at the anchor's height (side by side) or across (stacked), so that aligned rows
    // stay aligned, and the middle of its own view the other way.
    const double factor = leader.zoom() / before;
    const QPoint anchorOnScreen = leader.panel()->mapToGlobal(anchorInPanel);
    const bool sideBySide = paneStack_->orientation() == Qt::Horizontal;
    for (int number = 1; number <= 3; ++number) {
        Pane& follower = pane(number);
        if (&follower == &leader || !follower.followsInStep())
            continue;
        const QPoint mapped = follower.panel()->mapFromGlobal(anchorOnScreen);
        const QPoint centre = follower.viewCentre();
        runZoom(follower, command, factor, sideBySide ? QPoint(centre.x(), mapped.y()) : QPoint(mapped.x(), centre.y()));
    }
}

void MainWindow::zoomFromMenu(Pane& pane, ZoomCommand command)
{
    zoomPanes(pane, command, pane.viewCentre(), false);
}

} // namespace zorvik
