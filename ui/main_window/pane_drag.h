#pragma once
// The mouse on a pane's picture: a left drag moves it, with Ctrl held the panes that follow in
// step too; Ctrl with a right click stamps a text label.

#include <QPoint>
#include <functional>

namespace zorvik {

class Pane;
class PaneSync;
struct ImageMouseEvent;

class PaneDrag {
public:
    // `stampLabel` stamps a text label into the pane's picture at a point of its image control.
    using StampLabel = std::function<void(Pane& pane, int x, int y)>;
    PaneDrag(PaneSync& sync, StampLabel stampLabel);

    void mouseDown(Pane& pane, const ImageMouseEvent& event);
    void mouseMove(Pane& pane, const ImageMouseEvent& event);
    void mouseUp(Pane& pane, const ImageMouseEvent& event);
    bool dragging() const { return dragging_; }
    // A new run starts with no drag under way.
    void reset();

private:
    PaneSync& sync_;
    StampLabel stampLabel_;
    bool dragging_ = false;
    QPoint origin_;
};

} // namespace zorvik
