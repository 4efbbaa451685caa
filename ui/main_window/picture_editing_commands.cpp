// Quarter turns and mirroring of a pane's picture.

#include "ui/main_window/form1.h"

namespace zorvik {

// Bound to their items; they do nothing until the editing commands arrive.
void TForm1::rotatePane(Pane&, int) {}
void TForm1::mirrorPane(Pane&, Qt::Orientation) {}

} // namespace zorvik
