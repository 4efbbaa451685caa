#pragma once
// The interface font of every window: the desktop's sans-serif at the 8-point size of the
// classic desktop, 11 pixels.

#include <QFont>

namespace zorvik {

constexpr int kInterfaceFontPixelSize = 11;

// `base` at the interface size.
inline QFont interfaceFont(QFont base)
{
    base.setPixelSize(kInterfaceFontPixelSize);
    return base;
}

} // namespace zorvik
