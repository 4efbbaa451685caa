/*
 * Shows a notice in place of the hint label: show() puts the text up and starts a single-shot
 * timer, whose timeout runs clear().
 */
#include "ui/main_window/status_notice.h"

#include <QLabel>
#include <QTimer>

namespace zorvik {

StatusNotice::StatusNotice(QLabel* notice, QLabel* hint, QLabel* correlationStatus)
    : QObject(notice), notice_(notice), hint_(hint), correlationStatus_(correlationStatus), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kShownMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { clear(); });
    notice_->hide();
}

void StatusNotice::show(const QString& text)
{
    notice_->setText(text);
    notice_->show();
    hint_->hide();
    // Starting a timer that is already running begins its interval again, so a second notice gets
    // its full time.
    timer_->start();
}

void StatusNotice::clear()
{
    timer_->stop();
    notice_->clear();
    notice_->hide();
    // The correlation line's read-out keeps the hint's place while the line is shown.
    hint_->setVisible(correlationStatus_->isHidden());
}

bool StatusNotice::shown() const
{
    return !notice_->isHidden();
}

} // namespace zorvik
