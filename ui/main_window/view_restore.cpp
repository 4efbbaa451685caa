// "Восстанавливать вид": the window's place and size, the arrangement of the panes, the splitters
// and each pane's offset and zoom, written at close and brought back after the files at the next start.

#include "ui/main_window/main_window.h"

#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "ui/main_window/view_state.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace zorvik {
namespace {

// A window that reaches beyond the screens could not be moved back by the user.
bool whollyOnAScreen(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

// Sizes the splitters could have given: each pane closed or at least the minimum, and together
// no longer than a screen is.
bool possiblePaneSizes(std::pair<int, int> sizes, Qt::Orientation arrangement)
{
    int longest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->availableGeometry().size();
        longest = std::max(longest, arrangement == Qt::Vertical ? size.height() : size.width());
    }
    auto possible = [](int size) { return size == 0 || size >= PaneStack::kMinimumPaneSize; };
    return possible(sizes.first) && possible(sizes.second) &&
           sizes.first + sizes.second + 2 * PaneStack::kSplitterThickness <= longest;
}

} // namespace

void MainWindow::toggleViewRestore()
{
    restoreViewItem_->setChecked(!restoreViewItem_->isChecked());
    chooseViewRestore(settings_, restoreViewItem_->isChecked());
}

void MainWindow::rememberView()
{
    ViewState view;
    view.maximized = isMaximized();
    view.window = view.maximized ? normalGeometry() : geometry();
    view.arrangement = paneStack_->orientation();
    view.paneSizes = std::pair(paneStack_->paneSize(0), paneStack_->paneSize(1));
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        view.offsets[index] = panes_[index]->offset();
        view.zooms[index] = panes_[index]->zoom();
    }
    writeViewState(settings_, view);
}

void MainWindow::restoreView()
{
    const ViewState view = readViewState(settings_);
    if (view.window) {
        const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom());
        if (whollyOnAScreen(view.window->marginsAdded(frame)))
            setGeometry(*view.window);
    }
    if (view.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (view.arrangement == Qt::Vertical)
        arrangePanesStacked();
    else if (view.arrangement == Qt::Horizontal)
        arrangePanesSideBySide();
    if (view.paneSizes && possiblePaneSizes(*view.paneSizes, paneStack_->orientation()))
        paneStack_->setLeadingSizes(view.paneSizes->first, view.paneSizes->second);
    // Only a pane that shows its file again takes the place it had in it.
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        Pane& pane = *panes_[index];
        if (pane.image()->picture().empty())
            continue;
        // The zoom first: the offset was taken at it.
        if (view.zooms[index])
            pane.setZoom(*view.zooms[index], pane.viewCentre());
        if (view.offsets[index])
            pane.setOffset(*view.offsets[index]);
    }
}

} // namespace zorvik
