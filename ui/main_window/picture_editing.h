#pragma once
// Quarter turns and mirrors of a pane's picture, by the file's kind.

#include <Qt>

namespace zorvik {

class Pane;

// Turns clockwise by 90, 180 or 270 degrees, the depth picks with the picture, and brings the
// picture back to the view's corner.
void rotatePicture(Pane& pane, int clockwiseDegrees);
// Mirrors left to right (Qt::Horizontal) or top to bottom (Qt::Vertical).
void mirrorPicture(Pane& pane, Qt::Orientation axis);

} // namespace zorvik
