#pragma once
// The pictures of the label dialog's two picture buttons, drawn in code. Each icon carries a
// normal and a greyed disabled picture.

#include <QIcon>

namespace zorvik {

// A letter A: the button that opens the font dialog.
QIcon fontButtonIcon();
// A grid of colour swatches: the button that opens the colour dialog.
QIcon colorButtonIcon();

} // namespace zorvik
