#pragma once
// The picture of the About window: a strip of well-log paper with two traces, drawn in code.

#include <QImage>

namespace zorvik {

inline constexpr int kProgramIconWidth = 44;
inline constexpr int kProgramIconHeight = 69;

QImage drawProgramIcon();

} // namespace zorvik
