// Stamping a text label into a pane's picture.

#include "ui/main_window/form1.h"

namespace zorvik {

// Not built yet: no label is drawn.
bool TForm1::StampTextLabel(ImageControl*, int, int)
{
    return false;
}

} // namespace zorvik
