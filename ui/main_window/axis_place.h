#pragma once
// Where a pane's picture stands along one axis of the pane's view, in panel pixels: the moves of
// the wheel and the keys are bounded by it, a zoom picks the point it holds still from it, and
// the fits fill it. The view is the panel's content area: inside the bevel, and right of the
// depth ruler while the pane shows one.

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"

namespace zorvik {

struct AxisPlace {
    int offset;     // where the picture's first pixel stands in the panel
    int picture;    // the picture's length as shown, at its zoom; 0 when empty
    int viewStart;  // the first panel pixel of the view
    int viewLength; // panel pixels in the view
};

AxisPlace placeAlong(const BevelPanel& panel, const ImageControl& image, Qt::Orientation axis);

} // namespace zorvik
