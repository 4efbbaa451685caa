#pragma once
// Panes in step: which panes follow the one the user works on, and the moves, zooms, alignments
// by depth and trips to a depth that carry them along. Every way of moving or zooming a picture
// comes here, so Ctrl means the same for a drag, the wheel, the keys, the gauges and the zoom
// commands. The pane's check marks "Синхронное перемещение" and "Синхронность" show who follows;
// they are set from here and read by nobody.

#include "ui/main_window/depth_view.h"

#include <QPoint>
#include <array>
#include <utility>
#include <vector>

namespace zorvik {

class Pane;
class PaneStack;

// A drag moves pictures anywhere; the wheel, the keys and the gauges keep each within its bounds.
enum class MoveLimit { Free, Bounded };

// What a zoom key, wheel notch or menu item asks of a pane.
enum class ZoomCommand { In, Out, NaturalSize, FitWidth, FitWhole };

// The strips a depth lies beyond, by pane number, and the end each shows instead.
using StripsBeyond = std::vector<std::pair<int, StripEnd>>;

class PaneSync {
public:
    // Every pane follows at start, as its marks show.
    PaneSync(std::array<Pane*, 3> panes, const PaneStack& stack);

    bool follows(int number) const { return follows_[number - 1]; }
    void setFollows(int number, bool on);
    void toggleFollows(int number) { setFollows(number, !follows(number)); }
    // Puts every pane's marks to what it stands for (after the menus are made).
    void showMarks();

    // Moves `leader` by `step` and, when `inStep`, each follower by the step the leader made.
    void move(Pane& leader, QPoint step, bool inStep, MoveLimit limit);
    // Runs a zoom command on `leader` about `anchorInPanel` and, when `inStep`, on each follower.
    // In and Out go `steps` steps at once.
    void zoom(Pane& leader, ZoomCommand command, QPoint anchorInPanel, bool inStep, int steps = 1);

    // Draws `leader`, which has a picture and a scale, evenly by depth and every follower with a
    // scale at its metres per screen pixel, the leader's middle depth level across them. Returns
    // that depth and the followers it lies beyond.
    std::pair<double, StripsBeyond> alignByDepth(Pane& leader);
    // The panes a depth is sent to: `leader` and its followers, those showing a picture with a
    // scale; the leader first when it is one of them.
    std::vector<Pane*> depthGroup(Pane& leader) const;
    // Brings `depth` to the middle of each pane of `group`.
    StripsBeyond goToDepth(const std::vector<Pane*>& group, double depth);

private:
    Pane& pane(int number) const { return *panes_[number - 1]; }
    bool sideBySide() const;

    std::array<Pane*, 3> panes_;
    const PaneStack& stack_;
    std::array<bool, 3> follows_{true, true, true};
};

} // namespace zorvik
