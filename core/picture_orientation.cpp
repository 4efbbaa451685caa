#include "core/picture_orientation.h"

namespace zorvik {

void PictureOrientation::turn(int clockwiseDegrees)
{
    switch (((clockwiseDegrees % 360) + 360) % 360) {
        case 90: {
            // Turned right, the new rows are the old columns in their order, and the new columns
            // the old rows from the bottom up.
            const bool rows = columnsReversed_;
            columnsReversed_ = !rowsReversed_;
            rowsReversed_ = rows;
            transposed_ = !transposed_;
            break;
        }
        case 180:
            rowsReversed_ = !rowsReversed_;
            columnsReversed_ = !columnsReversed_;
            break;
        case 270: {
            const bool rows = !columnsReversed_;
            columnsReversed_ = rowsReversed_;
            rowsReversed_ = rows;
            transposed_ = !transposed_;
            break;
        }
        default:
            break;
    }
}

} // namespace zorvik
