#pragma once
// Moving pictures by the wheel, the keys and the gauges, within each picture's bounds, and
// zooming them by the wheel with Alt and by keys (zoom_input.h). The pane under the pointer
// is the one that moves, else the one last clicked; Ctrl brings the panes whose
// synchronous-movement flag is set along, as in a Ctrl-drag.

#include <QObject>
#include "ui/main_window/zoom_input.h"

#include <QPoint>

class QWheelEvent;

namespace zorvik {

class Pane;
class ShortcutRouter;
class MainWindow;

// A wheel notch: a quarter of the view, at least 60 pixels, but never more than half the view.
int wheelNotchStep(int visibleLength);
// An arrow key's step.
constexpr int kArrowStep = 20;
// PageUp, PageDown: the view less a tenth, so the last rows seen stay in view.
int pageStep(int visibleLength);

class PaneNavigator : public QObject {
public:
    explicit PaneNavigator(MainWindow& form);

    // Arrows, PageUp, PageDown, Home and End, bare and with Ctrl.
    void bindKeys(ShortcutRouter& router);
    // The pane that keys move.
    Pane& activePane();
    // Runs one navigation key on the active pane.
    void navigate(Qt::Key key, bool inStep);
    // The step a wheel event asks of a pane: vertical, sideways with Shift.
    static QPoint wheelStep(const QWheelEvent& event, const Pane& pane);
    // The zoom keys and Alt+wheel.
    ZoomInput& zoomInput() { return zoom_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int paneOf(QObject* watched) const;

    MainWindow& form_;
    int hovered_ = 0; // 0: the pointer is over no pane
    int lastClicked_ = 1;
    ZoomInput zoom_;
};

} // namespace zorvik
