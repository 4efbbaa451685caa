#pragma once
// What the About window says: the maker's lines, the web addresses and the memo's text.

#include <QStringList>

namespace zorvik::about {

inline constexpr char kVersion[] = "1.04  (04.07.2006)";
inline constexpr char kAuthorLine[] = "Zorvik team, Tomsk, Tomsk region, 2006";
inline constexpr char kEmail[] = "zorvik@example.org";
inline constexpr char kFirstWebAddress[] = "http://zorvik.example.org";
inline constexpr char kSecondWebAddress[] = "http://www.example.org";
inline constexpr char kProgramArchive[] = "http://zorvik.example.org/files/zorvik.zip";
inline constexpr char kRulerArchive[] = "http://zorvik.example.org/files/tallun.zip";
inline constexpr char kViewerSite[] = "http://www.example.org/viewer";

// The memo's lines, in order; the last one is empty.
QStringList memoLines();

} // namespace zorvik::about
