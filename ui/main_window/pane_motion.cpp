// Moving pictures inside their panes: the synchronous-movement flags and the move-to commands.

#include "ui/main_window/form1.h"

namespace zorvik {

// Bound to their items; they do nothing until panning arrives.
void TForm1::toggleSync(Pane&) {}
void TForm1::moveToStart(Pane&, Qt::Orientation) {}
void TForm1::moveToEnd(Pane&, Qt::Orientation) {}
void TForm1::moveToMiddle(Pane&, Qt::Orientation) {}

} // namespace zorvik
