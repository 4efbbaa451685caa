#pragma once

#include <QString>

namespace zorvik {

// The English counterpart of one of the program's Russian texts; a null string when it has none.
// The counterparts are kept in translations/zorvik_en.ts and built into the program.
QString englishCounterpart(const QString& russian);

} // namespace zorvik
