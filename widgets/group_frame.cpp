#include "widgets/group_frame.h"

#include "widgets/accessibility.h"

#include <QPainter>

namespace zorvik {

GroupFrame::GroupFrame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void GroupFrame::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    // The caption is the frame's accessible name: it says which file the pane shows.
    announceAccessibleChange(this, QAccessible::NameChanged);
}

void GroupFrame::setContent(QWidget* content)
{
    content_ = content;
    content_->setParent(this);
    content_->setGeometry(rect().marginsRemoved(contentMargins()));
}

void GroupFrame::resizeEvent(QResizeEvent*)
{
    if (content_)
        content_->setGeometry(rect().marginsRemoved(contentMargins()));
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineY = metrics.height() / 2;
    // Etched frame: a shadow line with a light line one pixel to the lower right.
    const QRect frame(0, lineY, width() - 1, height() - lineY - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (caption_.isEmpty())
        return;
    const QRect textRect(8, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
    painter.fillRect(textRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

} // namespace zorvik
