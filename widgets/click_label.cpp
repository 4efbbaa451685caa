/*
 * Turns a left press and release on the label into one handler call.
 */
#include "widgets/click_label.h"

#include <QMouseEvent>

namespace zorvik {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // After a press the label gets the release even with the pointer outside, hence the position
    // check.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && handler_)
        handler_();
}

} // namespace zorvik
