#pragma once
// Zooming by keys and by the wheel with Alt, on the pane the keys and the wheel move: "=" (and
// "+") in, "-" out, 0 natural size, W fit width, F fit whole; with Ctrl the panes that follow in
// step too.

#include <functional>

class QObject;
class QWheelEvent;
class QWidget;

namespace zorvik {

class Pane;
class PaneSync;
class Prompts;
class ShortcutRouter;

class ZoomInput {
public:
    // `activePane` gives the pane that keys act on; `window` guards each zoom.
    ZoomInput(QWidget& window, Prompts& prompts, PaneSync& sync, std::function<Pane&()> activePane);

    void bindKeys(ShortcutRouter& router);
    // Alt+wheel over `watched` (the pane's picture, gauge or panel) zooms the pane about the
    // pointer, a step a notch; Ctrl+Alt+wheel in step.
    void zoomByWheel(Pane& pane, QObject* watched, const QWheelEvent& event);

private:
    QWidget& window_;
    Prompts& prompts_;
    PaneSync& sync_;
    std::function<Pane&()> activePane_;
    int wheelRest_ = 0; // wheel turn short of a notch, as a touchpad gives it
};

} // namespace zorvik
