// Strips lined up by depth: every pane with a scale drawn at the active pane's metres per screen
// pixel, the active pane's middle depth level across them. A strip whose picks do not lie on one
// line is drawn with each stretch between two picks at its own height, so that every depth in
// view stands level, not only the middle one.

#include "ui/main_window/main_window.h"

#include "widgets/pane_stack.h"
#include "widgets/prompts.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane_navigator.h"

#include <QPoint>
#include <QWidget>
#include <cmath>

namespace zorvik {
namespace {

// Draws the pane's depth at `metresPerPanelUnit` metres per panel unit, keeping its left edge
// where it stands.
void drawDepthAt(Pane& pane, const DepthScale& scale, double metresPerPanelUnit)
{
    ImageControl& image = *pane.image();
    const QPoint anchor(pane.offset().x(), pane.viewCentre().y());
    image.setStretchedRows(std::nullopt);
    const double ratio = image.devicePixelRatioF();
    pane.setZoom(std::abs(scale.metresPerRow()) * ratio / metresPerPanelUnit, anchor);
    if (scale.even())
        return;
    const double unitsPerNatural = pane.zoom() / ratio;
    std::optional<StretchedRows> rows = evenDepthRows(scale, image.picture().height(), metresPerPanelUnit * unitsPerNatural);
    // Picks a row apart and metres deep apart could stretch the strip beyond what a window can
    // hold; such a strip stays drawn evenly.
    if (rows && rows->naturalHeight() * unitsPerNatural < QWIDGETSIZE_MAX)
        image.setStretchedRows(std::move(rows));
}

} // namespace

void MainWindow::alignByDepth()
{
    Pane& leader = navigator_->activePane();
    if (!hasPictureAndScale(leader)) {
        prompts_.showMessage(this, uiText("У картинки в панели %1 нет шкалы глубин.").arg(leader.number()));
        return;
    }
    const DepthScale leaderScale = *leader.depth().scale();
    const double leaderY = viewMiddleY(leader);
    const double depth = leaderScale.depthAt(rowAtPanelY(leader, leaderY));
    const double metresPerUnitShown = metresPerUnit(leader, leaderScale);
    // An evenly drawn strip is the measure as it stands; an uneven one is drawn evenly first.
    if (!leaderScale.even() || leader.image()->stretchedRows()) {
        drawDepthAt(leader, leaderScale, metresPerUnitShown);
        putRowAt(leader, leaderScale.rowAt(depth), leaderY);
    }
    // Side by side the depth stands at the same height on the screen; stacked, at the same
    // height inside each pane.
    const bool sideBySide = paneStack_->orientation() == Qt::Horizontal;
    std::vector<std::pair<int, StripEnd>> beyond;
    for (auto& follower : panes_) {
        Pane& pane = *follower;
        if (&pane == &leader || !pane.followsInStep() || !hasPictureAndScale(pane))
            continue;
        const DepthScale scale = *pane.depth().scale();
        drawDepthAt(pane, scale, metresPerUnitShown);
        const double y = sideBySide ? leaderY + leader.panel()->mapToGlobal(QPoint()).y() -
                                          pane.panel()->mapToGlobal(QPoint()).y()
                                    : leaderY;
        if (const std::optional<StripEnd> end = putDepthAt(pane, scale, depth, y))
            beyond.emplace_back(pane.number(), *end);
    }
    tellDepthOutsideStrips(depth, std::move(beyond));
}

} // namespace zorvik
