#pragma once
// Halving a 1-bit raster by tables rather than pixel by pixel: a 2x2 block of a two-colour
// picture is known by how many of its four pixels are of the second colour, so five values, made
// once a row, give every block, and a byte of each of two rows gives four blocks at once.

#include "platform/graphics/raster.h"

#include <cstdint>

namespace zorvik {

// Pixels [first, first + count) of row `y` of the 1-bit `source` halved (see halving.h), written
// to `out` with `bytes` bytes a pixel: 1 for grey, 3 for B,G,R colour.
void halveBilevelRow(const Raster& source, int y, int first, int count, std::uint8_t* out, int bytes);

} // namespace zorvik
