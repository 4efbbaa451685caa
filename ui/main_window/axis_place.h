#pragma once
// Where a pane's picture stands along one axis of the pane's view, in panel pixels: the moves of
// the wheel and the keys are bounded by it, and a zoom picks the point it holds still from it.

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/image_control.h"

namespace zorvik {

struct AxisPlace {
    int offset;      // where the picture's first pixel stands in the panel
    int picture;     // the picture's length as shown, at its zoom; 0 when empty
    int viewStart;   // the first panel pixel inside the bevel
    int viewLength;  // panel pixels inside the bevel
};

AxisPlace placeAlong(const BevelPanel& panel, const ImageControl& image, Qt::Orientation axis);

} // namespace zorvik
