// Handing a pane's file to the outside viewer or editor, starting the ruler tool, and the About
// window.

#include "ui/main_window/form1.h"

namespace zorvik {

// Bound to their items; they do nothing until outside programs arrive.
void TForm1::openInViewer(Pane&) {}
void TForm1::openInEditor(Pane&) {}
void TForm1::N19Click() {}
void TForm1::N56Click() {}

} // namespace zorvik
