#pragma once

#include <QString>

namespace zorvik {

// The English counterpart of one of the program's Russian texts; a null string when it has none.
QString englishCounterpart(const QString& russian);

} // namespace zorvik
