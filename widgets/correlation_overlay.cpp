/*
 * Holds at most one line in line_, which showLine() and hideLine() change while marking the
 * affected strips for repainting. paintEvent() fills the current strip in red. The event filter on
 * the parent keeps the overlay at the parent's size.
 */
#include "widgets/correlation_overlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zorvik {

CorrelationOverlay::CorrelationOverlay(QWidget* covered) : QWidget(covered)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(covered->rect());
    covered->installEventFilter(this);
    hide();
}

QRect CorrelationOverlay::stripOf(const Line& line) const
{
    // Position 40 in a layer 300 wide gives QRect(0, 40, 300, 1) when horizontal.
    return line.direction == Qt::Horizontal ? QRect(0, line.position, width(), kLineWidth)
                                            : QRect(line.position, 0, kLineWidth, height());
}

QRect CorrelationOverlay::lineStrip() const
{
    return line_ ? stripOf(*line_) : QRect();
}

void CorrelationOverlay::showLine(Qt::Orientation direction, int position)
{
    const Line next{direction, position};
    if (line_ && line_->direction == direction && line_->position == position && isVisible())
        return;
    // Must come before line_ changes, as the old strip is worked out from it.
    if (line_)
        update(stripOf(*line_));
    line_ = next;
    if (!isVisible()) {
        // Siblings created since would otherwise lie above the line.
        raise();
        show();
    }
    update(stripOf(next));
}

void CorrelationOverlay::hideLine()
{
    if (line_)
        update(stripOf(*line_));
    line_.reset();
    hide();
}

bool CorrelationOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // False lets the covered widget still handle its own event.
    return false;
}

void CorrelationOverlay::paintEvent(QPaintEvent* event)
{
    if (!line_)
        return;
    QPainter painter(this);
    painter.fillRect(stripOf(*line_).intersected(event->rect()), QColor(220, 0, 0));
}

} // namespace zorvik
