#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zorvik {

// A moment as the status clock and the run log show it: the locale's short date, a space and
// its long time of day (without a time zone); the date alone at exactly midnight.
QString dateTimeText(const QDateTime& moment, const QLocale& locale = QLocale::system());

} // namespace zorvik
