#pragma once
// Run-length encoded BMP pixels (RLE8 and RLE4).

#include "formats/bmp/bmp_layout.h"
#include "core/raster.h"

#include <cstdint>
#include <span>

namespace zorvik {

// Decodes into a zero-filled palette raster of the layout's size, so pixels the data skips keep
// palette index 0. Runs past the end of a row, moves outside the picture, indices beyond the
// palette and data that stops before the picture is complete throw InvalidPictureError.
void decodeBmpRle(const BmpLayout& layout, std::span<const std::uint8_t> data, Raster& raster);

} // namespace zorvik
