#pragma once
// Copying a row of pixels of any raster format in reverse order: the core of the format-keeping
// half turn and horizontal mirror.

#include "core/raster.h"

#include <cstdint>

namespace zorvik {

// destination pixel k := source pixel width - 1 - k, for k = 0 .. width - 1, in `format`. The two
// rows must not overlap. Rows of 1- and 4-bit pixels are written to the end of their last byte,
// with the bits past the last pixel zero; other rows only over their pixels' bytes.
void copyRowReversed(std::uint8_t* destination, const std::uint8_t* source, int width, PixelFormat format);

} // namespace zorvik
