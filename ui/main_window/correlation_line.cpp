/*
 * Keeps one line across the three panes at the pointer and turns its place into picture rows or
 * columns for the status strip. Whether it is shown is asked of the drawing overlay, and the
 * pointer is kept in the pane stack's coordinates. While the line is shown, an application-wide
 * event filter feeds mouse moves to pointerAt, which redraws the line and rebuilds the text
 * through refresh. A picture or pane that moves under a still pointer renews the text alone,
 * through mappingChanged or the filter.
 */
#include "ui/main_window/correlation_line.h"

#include "widgets/correlation_overlay.h"
#include "widgets/pane_overlays.h"
#include "widgets/pane_stack.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>

namespace zorvik {
namespace {

// The part of the panel where its picture shows (right of a depth ruler), in the panel's
// coordinates.
QRect viewOf(const BevelPanel& panel)
{
    return panel.contentArea();
}

} // namespace

CorrelationLine::CorrelationLine(PaneStack& stack, std::array<Pane*, 3> panes, QLabel* status, QLabel* hint)
    : QObject(&stack),
      stack_(stack),
      panes_(panes),
      status_(status),
      hint_(hint),
      overlay_(new CorrelationOverlay(&stack))
{
    overlay_->setObjectName(QStringLiteral("CorrelationLine"));
    status_->hide();
    for (Pane* pane : panes_)
        pane->overlays().add(this);
}

// The destructor reaches through each Pane pointer, so the panes must still exist when the line is
// destroyed, also when its parent, the stack, deletes it.
CorrelationLine::~CorrelationLine()
{
    for (Pane* pane : panes_)
        pane->overlays().remove(this);
}

void CorrelationLine::mappingChanged(Change change)
{
    // A picture that moves under the line brings other rows under it; its drawn size alone
    // has so far left the read-out as it stood.
    if (change == Change::PictureMoved && shown())
        status_->setText(statusText());
}

bool CorrelationLine::shown() const
{
    return overlay_->lineShown();
}

Qt::Orientation CorrelationLine::direction() const
{
    // Side by side the strips stand upright, so a horizontal line crosses them all.
    return stack_.orientation() == Qt::Horizontal ? Qt::Horizontal : Qt::Vertical;
}

void CorrelationLine::setShown(bool shown)
{
    if (shown == this->shown())
        return;
    setTracking(shown);
    if (shown) {
        // Qt sends a mouse move to the widget under the pointer, which may be a descendant of the
        // stack, so the filter sits on the application.
        qApp->installEventFilter(this);
        const QPoint cursor = stack_.mapFromGlobal(QCursor::pos());
        // The line can be switched on while the pointer is outside the stack; it then starts at
        // the centre. pointer_ has to be set before refresh, which reads it.
        pointer_ = stack_.rect().contains(cursor) ? cursor : stack_.rect().center();
        refresh();
        hint_->hide();
        status_->show();
    } else {
        qApp->removeEventFilter(this);
        overlay_->hideLine();
        status_->hide();
        hint_->show();
    }
}

void CorrelationLine::setTracking(bool on)
{
    // Without tracking, moves are reported only while a button is held.
    stack_.setMouseTracking(on);
    // Mouse tracking is set for each widget and not inherited; findChildren searches all levels
    // below the stack by default.
    for (QWidget* child : stack_.findChildren<QWidget*>())
        child->setMouseTracking(on);
}

void CorrelationLine::pointerAt(QPoint stackPoint)
{
    pointer_ = stackPoint;
    if (shown())
        refresh();
}

void CorrelationLine::arrangementChanged()
{
    if (shown())
        refresh();
}

void CorrelationLine::refresh()
{
    // With the pointer at (300, 120) a horizontal line is placed at 120 and a vertical one at 300.
    overlay_->showLine(direction(), direction() == Qt::Horizontal ? pointer_.y() : pointer_.x());
    status_->setText(statusText());
}

std::optional<int> CorrelationLine::pictureLineOf(const Pane& pane) const
{
    const QPoint inPanel = pane.panel()->mapFrom(&stack_, pointer_);
    const QRect view = viewOf(*pane.panel());
    const bool horizontal = direction() == Qt::Horizontal;
    // Only the axis the line crosses is tested, so a pane gives its row even when the pointer is
    // over another pane. QRect::bottom() is the last row inside: a view with top 0 and height 400
    // has bottom 399, and 400 is rejected.
    if (horizontal ? inPanel.y() < view.top() || inPanel.y() > view.bottom()
                   : inPanel.x() < view.left() || inPanel.x() > view.right())
        return std::nullopt;
    const QPoint inPicture = pane.overlays().mapping().picturePixelAt(inPanel);
    const int line = horizontal ? inPicture.y() : inPicture.x();
    const int length = horizontal ? pane.image()->picture().height() : pane.image()->picture().width();
    if (line < 0 || line >= length)
        return std::nullopt;
    return line;
}

std::optional<QPoint> CorrelationLine::picturePointOf(const Pane& pane) const
{
    const QPoint inPanel = pane.panel()->mapFrom(&stack_, pointer_);
    if (!viewOf(*pane.panel()).contains(inPanel))
        return std::nullopt;
    const QPoint inPicture = pane.overlays().mapping().picturePixelAt(inPanel);
    const Picture& picture = pane.image()->picture();
    if (inPicture.x() < 0 || inPicture.y() < 0 || inPicture.x() >= picture.width() || inPicture.y() >= picture.height())
        return std::nullopt;
    return inPicture;
}

// With the pointer over pane 1, the line missing the picture of pane 2, pane 3 empty and no depth
// scale, the Russian text reads «Строка — 1: 120, 2: нет; точка в 1: 40, 120».
QString CorrelationLine::statusText() const
{
    QStringList lines;
    QString point;
    for (const Pane* pane : panes_) {
        if (pane->image()->picture().empty())
            continue;
        const std::optional<int> line = pictureLineOf(*pane);
        QString text = line ? QString::number(*line) : uiText("нет");
        // A depth scale goes with rows only; columns have none.
        if (line && direction() == Qt::Horizontal && pane->depth().scale())
            text += uiText(" (%1 м)").arg(metresText(pane->depth().scale()->depthAt(*line)));
        lines << QStringLiteral("%1: %2").arg(pane->number()).arg(text);
        // The point is replaced, not added to, so the text names at most one.
        if (const std::optional<QPoint> at = picturePointOf(*pane))
            point = uiText("; точка в %1: %2, %3").arg(pane->number()).arg(at->x()).arg(at->y());
    }
    if (lines.isEmpty())
        return uiText("Нет картинок");
    const QString what = direction() == Qt::Horizontal ? uiText("Строка") : uiText("Столбец");
    return what + QStringLiteral(" — ") + lines.join(QStringLiteral(", ")) + point;
}

bool CorrelationLine::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter also sees objects that are no widgets, so this test has to come before
    // the cast.
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != &stack_ && !stack_.isAncestorOf(widget))
        return false;
    // The event's local position is relative to whichever widget got it; the global one can be
    // mapped straight to the stack.
    if (event->type() == QEvent::MouseMove)
        pointerAt(stack_.mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
    else if (event->type() == QEvent::Move && widget != overlay_ && !isPicture(widget))
        status_->setText(statusText());
    return false;
}

bool CorrelationLine::isPicture(const QWidget* widget) const
{
    // The pictures' own moves come through each pane's overlays.
    return std::any_of(panes_.begin(), panes_.end(), [widget](const Pane* pane) { return pane->image() == widget; });
}

} // namespace zorvik
