#include "ui/main_window/clock_text.h"

#include <QRegularExpression>

namespace zorvik {

QString dateTimeText(const QDateTime& moment, const QLocale& locale)
{
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() == QTime(0, 0))
        return date;
    // The long time format may name the time zone ("t"); the clock shows the time of day only.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
    return date + QLatin1Char(' ') + locale.toString(moment.time(), timeFormat.trimmed());
}

} // namespace zorvik
