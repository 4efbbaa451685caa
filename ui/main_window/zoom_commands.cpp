// The zoom commands of a pane's menus: the pane alone, about the middle of its view.

#include "ui/main_window/main_window.h"

namespace zorvik {

void MainWindow::zoomFromMenu(Pane& pane, ZoomCommand command)
{
    paneSync_->zoom(pane, command, pane.viewCentre(), false);
}

} // namespace zorvik
