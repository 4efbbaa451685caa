// Open, close and save: the file commands every pane has.

#include "ui/main_window/form1.h"

namespace zorvik {

// Bound to their items; they do nothing until the file commands arrive.
void TForm1::openPane(Pane&) {}
void TForm1::closePane(Pane&) {}
void TForm1::savePane(Pane&) {}

} // namespace zorvik
