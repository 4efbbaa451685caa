#pragma once
// Halving a 1-bit raster by tables rather than pixel by pixel: a 2x2 block of a two-colour
// picture is known by how many of its four pixels are of the second colour, so five values, made
// once a row, give every block, and a byte of each of two rows gives four blocks at once.

#include "core/raster.h"

#include <array>
#include <cstdint>

namespace zorvik {

// Pixels [first, first + count) of row `y` of the 1-bit `source` halved (see halving.h), written
// to `out` with `bytes` bytes a pixel: 1 for grey, 3 for B,G,R colour.
void halveBilevelRow(const Raster& source, int y, int first, int count, std::uint8_t* out, int bytes);

// Rows of the 1-bit `source` halved twice, as far as whole 8 x 4 pixel cells reach: each cell
// gives two pixels through one table of the 625 ways four 2x2 blocks can be filled, made once.
class BilevelQuartering {
public:
    // `source` must outlive this; `bytes` as for halveBilevelRow.
    BilevelQuartering(const Raster& source, int bytes);
    // Row `y` of the quarter, from rows 4y to 4y + 3 when all four exist. Returns how many pixels
    // it wrote from the row's start; the rest, at the picture's edges, are left to the caller.
    int row(int y, std::uint8_t* out) const;

private:
    const Raster& source_;
    int bytes_;
    std::array<std::array<std::uint8_t, 3>, 625> cells_{};
};

} // namespace zorvik
