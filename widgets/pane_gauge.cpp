/*
 * Draws a bar whose thumb maps the view onto the whole picture, and turns presses on it into
 * requests to shift the picture. The bar's direction comes from the panel's shape and the measured
 * one from the picture's, so the two may differ; span() holds the measured lengths, and thumb()
 * and bringIntoView() convert between them and bar pixels. Changes of the mapping and pointer
 * moves near the bar lead to wake(), which shows it in full; the linger timer and then the fade
 * animation take it back to nothing.
 */
#include "widgets/pane_gauge.h"

#include "widgets/bevel_panel.h"
#include "widgets/pane_overlays.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace zorvik {
namespace {

constexpr int kShortestThumb = 2;
constexpr std::chrono::milliseconds kLinger{1000};
constexpr std::chrono::milliseconds kFade{300};

// a * b / c without overflow for picture lengths times gauge lengths.
int scaled(int a, int b, int c)
{
    // Zero stands in for the quotient when the picture or the bar has no length. The result is cut
    // to a whole number: 300 of 1000 on a bar of 200 gives 60.
    return c == 0 ? 0 : static_cast<int>(static_cast<long long>(a) * b / c);
}

} // namespace

// The overlays are held by reference and must outlive the gauge. The opacity starts at 0 and
// nothing here calls wake(), so the bar stays unseen until a first move of the picture or pointer.
PaneGauge::PaneGauge(BevelPanel* panel, const PaneOverlays& overlays)
    : QWidget(panel), panel_(panel), overlays_(overlays), fade_(new QVariantAnimation(this))
{
    // Pointer moves reach the widget under the pointer only while it tracks the mouse, which
    // the correlation line turns on and off for the whole stack; the application sees them all.
    qApp->installEventFilter(this);
    linger_.setSingleShot(true);
    connect(&linger_, &QTimer::timeout, this, [this] { fadeOut(); });
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toReal()); });
    setTimings(kLinger, kFade);
    raise(); // above the picture, which the panel holds already
    follow();
}

void PaneGauge::setTimings(std::chrono::milliseconds linger, std::chrono::milliseconds fade)
{
    linger_.setInterval(linger);
    fade_->setDuration(static_cast<int>(fade.count()));
}

Qt::Orientation PaneGauge::axis() const
{
    return panel_->width() > panel_->height() ? Qt::Horizontal : Qt::Vertical;
}

QRect PaneGauge::extent() const
{
    return overlays_.mapping().extent();
}

Qt::Orientation PaneGauge::measuredAxis() const
{
    const QRect picture = extent();
    return picture.width() > picture.height() ? Qt::Horizontal : Qt::Vertical;
}

// Both starts are in panel coordinates; the picture's becomes negative once its beginning has
// moved out before the panel's edge.
PaneGauge::Span PaneGauge::span() const
{
    const QRect view = overlays_.view();
    const QRect picture = extent();
    if (measuredAxis() == Qt::Horizontal)
        return {picture.x(), picture.width(), view.left(), std::max(0, view.width())};
    return {picture.y(), picture.height(), view.top(), std::max(0, view.height())};
}

int PaneGauge::length() const
{
    return axis() == Qt::Horizontal ? width() : height();
}

QRect PaneGauge::thumb() const
{
    // With a picture of 1000 at offset -300, a view of 200 from 0 and a bar of 200, the part in
    // view is 300 to 500 and the thumb runs from 60 to 100. The clamps keep margins beyond the
    // picture out of the thumb.
    const Span s = span();
    const int first = std::clamp(s.viewStart - s.offset, 0, s.picture);
    const int last = std::clamp(s.viewStart + s.viewLength - s.offset, 0, s.picture);
    int start = scaled(first, length(), s.picture);
    int end = scaled(last, length(), s.picture);
    // A thumb too short grows forward, after its start is pulled back far enough to keep it within
    // the bar's end.
    if (end - start < kShortestThumb) {
        start = std::clamp(start, 0, std::max(0, length() - kShortestThumb));
        end = std::min(length(), start + kShortestThumb);
    }
    return axis() == Qt::Horizontal ? QRect(start, 0, end - start, kThickness)
                                    : QRect(0, start, kThickness, end - start);
}

void PaneGauge::follow()
{
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: for a view 100 wide
    // from 0, a vertical bar starts at 95 and covers 95 to 99.
    const QRect inside = overlays_.view();
    if (axis() == Qt::Horizontal)
        setGeometry(inside.left(), inside.bottom() + 1 - kThickness, inside.width(), kThickness);
    else
        setGeometry(inside.right() + 1 - kThickness, inside.top(), kThickness, inside.height());
    const QRect picture = extent();
    // Hiding is for an empty picture only; a faded bar stays a visible widget with nothing
    // painted, so it can still be pressed.
    setVisible(picture.width() > 0 && picture.height() > 0);
    update();
}

void PaneGauge::mappingChanged(Change change)
{
    follow();
    // The view narrowing or widening beside a margin its owner keeps (a depth ruler) is no move
    // of the picture.
    if (change != Change::ViewEdgesMoved)
        wake();
}

bool PaneGauge::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseMove:
            // The filter sees events for every object of the application, so the type is checked
            // before the cast.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window())
                pointerMovedTo(static_cast<QMouseEvent*>(event)->globalPosition());
            else
                setPointerNear(false);
            break;
        case QEvent::Leave:
            // Once the pointer has left, no further move may come to tell of it, and the bar would
            // stay lit.
            if (watched == panel_)
                setPointerNear(false);
            break;
        default:
            break;
    }
    // The events are only watched; each goes on to its receiver.
    return false;
}

void PaneGauge::pointerMovedTo(QPointF global)
{
    const QPoint at = panel_->mapFromGlobal(global).toPoint();
    // The margins add kReach on every side, but only points within the panel count.
    setPointerNear(!isHidden() && panel_->rect().contains(at) &&
                   geometry().marginsAdded(QMargins() + kReach).contains(at));
}

void PaneGauge::setPointerNear(bool near)
{
    // Repeated moves far from the bar must not restart the linger timer, or the bar would stay as
    // long as the pointer moved anywhere.
    if (near == pointerNear_)
        return;
    pointerNear_ = near;
    if (near)
        wake();
    else
        linger_.start();
}

void PaneGauge::wake()
{
    // A fade still running would overwrite the full opacity with its next step.
    fade_->stop();
    setOpacity(1);
    if (pointerNear_)
        linger_.stop();
    else
        linger_.start();
}

void PaneGauge::fadeOut()
{
    if (pointerNear_)
        return;
    // A fade time of zero skips the animation and clears the bar at once.
    if (fade_->duration() > 0)
        fade_->start();
    else
        setOpacity(0);
}

void PaneGauge::setOpacity(qreal opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void PaneGauge::paintEvent(QPaintEvent*)
{
    if (opacity_ <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.fillRect(rect(), QColor(224, 224, 224));
    painter.fillRect(thumb(), QColor(0, 0, 128));
}

void PaneGauge::bringIntoView(QPointF at, Qt::KeyboardModifiers modifiers)
{
    // A bar without length would also give the clamp below an upper bound under its lower one.
    if (!onBringIntoView || length() <= 0)
        return;
    const Span s = span();
    const int along = std::clamp(static_cast<int>(axis() == Qt::Horizontal ? at.x() : at.y()), 0, length() - 1);
    const int picturePoint = scaled(along, s.picture, length());
    // Continuing the numbers of thumb(), a press at 150 means picture point 750, and the shift is
    // 0 + 100 - 750 + 300 = -350. The offset then becomes -650, which puts point 750 at 100, the
    // middle of the view.
    onBringIntoView(measuredAxis(), s.viewStart + s.viewLength / 2 - picturePoint - s.offset, modifiers);
}

void PaneGauge::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // An ignored press passes on to the parent widget.
        event->ignore();
        return;
    }
    bringIntoView(event->position(), event->modifiers());
}

void PaneGauge::mouseMoveEvent(QMouseEvent* event)
{
    // Each move works from the picture's present offset, so a dragged shift does not add up errors
    // from earlier moves.
    if (event->buttons() & Qt::LeftButton)
        bringIntoView(event->position(), event->modifiers());
}

} // namespace zorvik
