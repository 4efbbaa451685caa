#include "ui/main_window/pane_sync.h"

#include "widgets/image_control.h"
#include "widgets/pane_stack.h"
#include "ui/main_window/pane.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

// The panes that follow a move in pane n, in the order they move.
constexpr int kMoveFollowers[3][2] = {{2, 3}, {1, 3}, {2, 1}};

void runZoom(Pane& pane, ZoomCommand command, double factor, QPoint anchorInPanel)
{
    switch (command) {
        case ZoomCommand::In:
        case ZoomCommand::Out:
            pane.zoom().setFactor(pane.zoom().factor() * factor, anchorInPanel);
            break;
        case ZoomCommand::NaturalSize:
            pane.zoom().toNaturalSize(anchorInPanel);
            break;
        case ZoomCommand::FitWidth:
            pane.zoom().fitWidth();
            break;
        case ZoomCommand::FitWhole:
            pane.zoom().fitWhole();
            break;
    }
}

// Draws the pane's depth at `metresPerPanelUnit` metres per panel unit, keeping its left edge
// where it stands. A strip whose picks do not lie on one line is drawn with each stretch between
// two picks at its own height, so that every depth in view stands level, not only the middle one.
void drawDepthAt(Pane& pane, const DepthScale& scale, double metresPerPanelUnit)
{
    ImageControl& image = *pane.image();
    const QPoint anchor(pane.offset().x(), pane.scroll().viewCentre().y());
    image.setStretchedRows(std::nullopt);
    const double ratio = image.devicePixelRatioF();
    pane.zoom().setFactor(std::abs(scale.metresPerRow()) * ratio / metresPerPanelUnit, anchor);
    if (scale.even())
        return;
    const double unitsPerNatural = pane.zoom().factor() / ratio;
    std::optional<StretchedRows> rows =
        evenDepthRows(scale, image.picture().height(), metresPerPanelUnit * unitsPerNatural);
    // Picks a row apart and metres deep apart could stretch the strip beyond what a window can
    // hold; such a strip stays drawn evenly.
    if (rows && rows->naturalHeight() * unitsPerNatural < QWIDGETSIZE_MAX)
        image.setStretchedRows(std::move(rows));
}

} // namespace

PaneSync::PaneSync(std::array<Pane*, 3> panes, const PaneStack& stack) : panes_(panes), stack_(stack) {}

void PaneSync::setFollows(int number, bool on)
{
    follows_[number - 1] = on;
    const Pane& marked = pane(number);
    if (marked.followItem())
        marked.followItem()->setChecked(on);
    if (marked.followPopupItem())
        marked.followPopupItem()->setChecked(on);
}

void PaneSync::showMarks()
{
    for (int number = 1; number <= 3; ++number)
        setFollows(number, follows(number));
}

bool PaneSync::sideBySide() const
{
    return stack_.orientation() == Qt::Horizontal;
}

// Followers take the step the leader actually made, each cut by its own bounds: a leader
// stopped at its end holds the others where they are, so aligned strips stay aligned.
void PaneSync::move(Pane& leader, QPoint step, bool inStep, MoveLimit limit)
{
    auto moveOne = [limit](Pane& pane, QPoint wanted) {
        const QPoint step = limit == MoveLimit::Free ? wanted : pane.scroll().boundedStep(wanted);
        pane.scroll().moveBy(step.x(), step.y());
        return step;
    };
    const QPoint made = moveOne(leader, step);
    if (!inStep)
        return;
    for (int follower : kMoveFollowers[leader.number() - 1])
        if (follows(follower))
            moveOne(pane(follower), made);
}

void PaneSync::zoom(Pane& leader, ZoomCommand command, QPoint anchorInPanel, bool inStep, int steps)
{
    const double before = leader.zoom().factor();
    if (command == ZoomCommand::In || command == ZoomCommand::Out)
        leader.zoom().bySteps(command == ZoomCommand::In ? steps : -steps, anchorInPanel);
    else
        runZoom(leader, command, 1.0, anchorInPanel);
    if (!inStep)
        return;
    // Followers change their zoom by the leader's factor rather than step on their own, so
    // strips shown at different scales keep the ratio of their scales. Each keeps still the
    // point at the anchor's height (side by side) or across (stacked), so that aligned rows
    // stay aligned, and the middle of its own view the other way.
    const double factor = leader.zoom().factor() / before;
    const QPoint anchorOnScreen = leader.panel()->mapToGlobal(anchorInPanel);
    for (int number = 1; number <= 3; ++number) {
        Pane& follower = pane(number);
        if (&follower == &leader || !follows(number))
            continue;
        const QPoint mapped = follower.panel()->mapFromGlobal(anchorOnScreen);
        const QPoint centre = follower.scroll().viewCentre();
        runZoom(follower, command, factor,
                sideBySide() ? QPoint(centre.x(), mapped.y()) : QPoint(mapped.x(), centre.y()));
    }
}

std::pair<double, StripsBeyond> PaneSync::alignByDepth(Pane& leader)
{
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
    StripsBeyond beyond;
    for (int number = 1; number <= 3; ++number) {
        Pane& follower = pane(number);
        if (&follower == &leader || !follows(number) || !hasPictureAndScale(follower))
            continue;
        const DepthScale scale = *follower.depth().scale();
        drawDepthAt(follower, scale, metresPerUnitShown);
        const double y = sideBySide() ? leaderY + leader.panel()->mapToGlobal(QPoint()).y() -
                                            follower.panel()->mapToGlobal(QPoint()).y()
                                      : leaderY;
        if (const std::optional<StripEnd> end = putDepthAt(follower, scale, depth, y))
            beyond.emplace_back(number, *end);
    }
    return {depth, std::move(beyond)};
}

std::vector<Pane*> PaneSync::depthGroup(Pane& leader) const
{
    std::vector<Pane*> group;
    for (int number = 1; number <= 3; ++number)
        if (hasPictureAndScale(pane(number)) && (&pane(number) == &leader || follows(number)))
            group.push_back(&pane(number));
    std::stable_partition(group.begin(), group.end(), [&leader](Pane* pane) { return pane == &leader; });
    return group;
}

StripsBeyond PaneSync::goToDepth(const std::vector<Pane*>& group, double depth)
{
    StripsBeyond beyond;
    for (Pane* pane : group)
        if (const std::optional<StripEnd> end = putDepthAt(*pane, *pane->depth().scale(), depth, viewMiddleY(*pane)))
            beyond.emplace_back(pane->number(), *end);
    return beyond;
}

} // namespace zorvik
