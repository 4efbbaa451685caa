#pragma once
// What the About window says: the version, the maker's lines, the web addresses and the memo's
// text. The maker's own values are shared with the run log (maker_info.h).

#include <QString>
#include <QStringList>

namespace zorvik::about {

QString versionText();
QString authorLine();
// The maker's two web addresses, scheme included, as the link labels show them.
QString firstWebAddress();
QString secondWebAddress();

// The memo's lines, in order; the last one is empty.
QStringList memoLines();

} // namespace zorvik::about
