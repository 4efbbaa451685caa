#pragma once
// The rows of a picture that never came from its file, a file cut short say: they show the
// lightest colour the raster has, as the paper beyond a torn-off strip would.

#include "core/raster.h"

#include <cstdint>
#include <vector>

namespace zorvik {

// The index of the lightest entry of `palette` (0 for an empty one).
unsigned lightestIndex(const std::vector<PaletteEntry>& palette);
// A byte of `bits`-bit samples (1, 2, 4 or 8) that each hold `value`.
std::uint8_t repeatedSample(unsigned value, int bits);
// Fills one raster row of `width` pixels in `format` (Raster::strideFor bytes) with the lightest
// colour: the lightest palette entry in a palette format that has a palette, white otherwise.
// The bits past the last pixel are left zero, as a raster keeps them.
void fillBlankRow(std::uint8_t* row, int width, PixelFormat format, const std::vector<PaletteEntry>& palette);

} // namespace zorvik
