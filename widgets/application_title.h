#pragma once

#include <QString>

namespace zorvik {

// The title that captions the program's message boxes: the executable's file name up to its
// first dot, every letter after the first in lower case, the first kept as it is
// ("ZorVik.bin" gives "Zorvik", "zorvik" stays "zorvik").
QString applicationTitleFor(const QString& executableFileName);
// The title of the running program.
QString applicationTitle();

} // namespace zorvik
