#pragma once
// Stamping a text label into a pane's picture.

#include <QPoint>

namespace zorvik {

class LabelDialog;
class Pane;

// Asks `dialog` for a text label and draws it into the pane's picture so that `controlPoint`, a
// point of the pane's image control, is the lower-left corner of the text. True when a label
// was drawn.
bool stampLabel(Pane& pane, LabelDialog& dialog, QPoint controlPoint);

} // namespace zorvik
