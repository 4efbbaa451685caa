// The commands that every pane has. Each exists once and takes the pane it works on.

#include "ui/main_window/form1.h"

namespace zorvik {

// Not built yet: these items are bound and do nothing until their commands arrive.
void TForm1::openPane(Pane&) {}
void TForm1::closePane(Pane&) {}
void TForm1::savePane(Pane&) {}
void TForm1::openInViewer(Pane&) {}
void TForm1::openInEditor(Pane&) {}
void TForm1::toggleSync(Pane&) {}
void TForm1::moveToStart(Pane&, Qt::Orientation) {}
void TForm1::moveToEnd(Pane&, Qt::Orientation) {}
void TForm1::moveToMiddle(Pane&, Qt::Orientation) {}
void TForm1::rotatePane(Pane&, int) {}
void TForm1::mirrorPane(Pane&, Qt::Orientation) {}
void TForm1::N19Click() {}
void TForm1::N56Click() {}

} // namespace zorvik
