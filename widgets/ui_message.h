#pragma once
// Messages of failures, as the readers and writers below the interface word them (in Russian,
// with a format's name and a reason after a colon, the file's name on a line of its own), in
// the interface language.

#include <QString>

namespace zorvik {

// Each line of `message` in the interface language: a whole text the program knows, or a known
// "<text naming a format>: <reason>", its reason in the interface language too where the
// program has its own words for it (a number in the reason kept). Anything else stays as it is.
QString uiMessage(const QString& message);

} // namespace zorvik
