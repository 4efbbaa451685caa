/*
 * Carries the main window's view between the live widgets and a ViewState: remember() collects and
 * writes it, restore() reads it and applies each part that is present and passes its check. The
 * choice whether to do so lives in the checked state of the attached menu item, so attachItem()
 * must run before chosen() or toggleViewRestore(), which both dereference that item.
 */
#include "ui/main_window/view_restore.h"

#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/view_state.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace zorvik {
namespace {

// A window that reaches beyond the screens could not be moved back by the user.
bool whollyOnAScreen(const QRect& frame)
{
    // One screen must contain the whole frame, so a window straddling two screens is turned down
    // as well.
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
    // The third pane has no size here: the two leading panes and both splitters need only fit the
    // longest screen, measured along the arrangement.
    return possible(sizes.first) && possible(sizes.second) &&
           sizes.first + sizes.second + 2 * PaneStack::kSplitterThickness <= longest;
}

} // namespace

ViewRestore::ViewRestore(QMainWindow& window, PaneStack& stack, std::array<Pane*, 3> panes, SettingsFile& settings,
                         std::function<void(Qt::Orientation)> arrange)
    : window_(window), stack_(stack), panes_(panes), settings_(settings), arrange_(std::move(arrange))
{}

void ViewRestore::attachItem(QAction* item)
{
    item_ = item;
    item_->setChecked(viewRestoreChosen(settings_));
}

bool ViewRestore::chosen() const
{
    return item_->isChecked();
}

void ViewRestore::toggleViewRestore()
{
    item_->setChecked(!item_->isChecked());
    chooseViewRestore(settings_, item_->isChecked());
}

void ViewRestore::remember()
{
    ViewState view;
    view.maximized = window_.isMaximized();
    // While maximized, geometry() is the enlarged rectangle; normalGeometry() is the one the
    // window returns to.
    view.window = view.maximized ? window_.normalGeometry() : window_.geometry();
    view.arrangement = stack_.orientation();
    view.paneSizes = std::pair(stack_.paneSize(0), stack_.paneSize(1));
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        view.offsets[index] = panes_[index]->offset();
        view.zooms[index] = panes_[index]->zoom().factor();
    }
    writeViewState(settings_, view);
}

void ViewRestore::restore()
{
    const ViewState view = readViewState(settings_);
    if (view.window) {
        const QRect inner = window_.geometry();
        const QRect outer = window_.frameGeometry();
        // The stored rectangle excludes the window frame, so the borders are added for the screen
        // test only. With the inner left edge at 104 and the outer at 100, the left margin is 4.
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        if (whollyOnAScreen(view.window->marginsAdded(frame)))
            window_.setGeometry(*view.window);
    }
    // Maximizing comes after setGeometry(), so the restored rectangle is the size the window goes
    // back to.
    if (view.maximized)
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    if (view.arrangement)
        arrange_(*view.arrangement);
    // The orientation is asked for after arrange_ has run, so the sizes are judged along the
    // arrangement just restored.
    if (view.paneSizes && possiblePaneSizes(*view.paneSizes, stack_.orientation()))
        stack_.setLeadingSizes(view.paneSizes->first, view.paneSizes->second);
    // Only a pane that shows its file again takes the place it had in it.
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        Pane& pane = *panes_[index];
        if (pane.image()->picture().empty())
            continue;
        // The zoom first: the offset was taken at it.
        if (view.zooms[index])
            pane.zoom().setFactor(*view.zooms[index], pane.scroll().viewCentre());
        if (view.offsets[index])
            pane.setOffset(*view.offsets[index]);
    }
}

} // namespace zorvik
