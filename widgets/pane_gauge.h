#pragma once
// A thin bar along a pane's long edge that shows which part of the picture is in view, against
// the whole picture, measured along the picture's own length: a tall strip in a wide pane gets
// a bar along the bottom whose left end is the strip's top. It lies over the edge of the panel's
// content area, the picture's view, so the view keeps its full size and every bound stays as it is;
// to leave the picture's edge uncovered at rest it shows only while the picture moves or the
// pointer is over or near it, lingers a moment after and then fades out. Pressing (or dragging
// along) the bar asks for the part under the pointer to be brought into the middle of the view.

#include "widgets/overlay.h"

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

class QVariantAnimation;

namespace zorvik {

class BevelPanel;
class PaneOverlays;

// An overlay of its pane: it learns the picture's extent from the pane's mapping.
class PaneGauge : public QWidget, public Overlay {
public:
    static constexpr int kThickness = 5;
    // How far from the bar the pointer brings it back.
    static constexpr int kReach = 16;

    // Lives in `panel` and follows the panel's size and the place and size of the picture drawn
    // in it, once added to `overlays`.
    PaneGauge(BevelPanel* panel, const PaneOverlays& overlays);

    void mappingChanged(Change change) override;

    // The bar runs along the panel's longer side; vertical when the panel is square.
    Qt::Orientation axis() const;
    // It measures the picture along the picture's longer side; vertical when square.
    Qt::Orientation measuredAxis() const;
    // The gauge pixels that stand for the part of the picture in view (in the gauge's own
    // coordinates); at least 2 pixels long so that it can be seen on a long picture.
    QRect thumb() const;

    // 1 while shown, 0 once faded out (the bar is then drawn not at all), between while fading.
    qreal opacity() const { return opacity_; }
    // How long the bar stays once the picture stops and the pointer is away, and how long it
    // then takes to fade out.
    void setTimings(std::chrono::milliseconds linger, std::chrono::milliseconds fade);

    // The shift of the picture along `axis` (the measured one) that centres the picture point
    // under the press.
    std::function<void(Qt::Orientation axis, int shift, Qt::KeyboardModifiers modifiers)> onBringIntoView;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Span {
        int offset;    // the picture's first pixel in panel coordinates
        int picture;   // the picture's length
        int viewStart; // the first panel pixel of the view
        int viewLength;
    };
    Span span() const;
    int length() const;
    void follow();
    void bringIntoView(QPointF at, Qt::KeyboardModifiers modifiers);

    void wake();
    void setPointerNear(bool near);
    void pointerMovedTo(QPointF global);
    void fadeOut();
    void setOpacity(qreal opacity);

    // The picture as drawn in the panel.
    QRect extent() const;

    BevelPanel* panel_;
    const PaneOverlays& overlays_;
    QTimer linger_;
    QVariantAnimation* fade_;
    qreal opacity_ = 0;
    bool pointerNear_ = false;
};

} // namespace zorvik
