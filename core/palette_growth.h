#pragma once
// Giving a palette raster colours its palette lacks, at the least cost in memory.

#include "core/raster.h"

#include <vector>

namespace zorvik {

// The colours among `wanted` that the raster's palette lacks (all of them for a direct-colour
// raster: none), each once.
std::vector<PaletteEntry> coloursMissingFrom(const Raster& raster, const std::vector<PaletteEntry>& wanted);

// Makes `colours` exact colours of the raster while every pixel keeps its colour: an 8-bit raster
// whose palette holds the old entries at their indices and the new ones after them, while 256
// entries suffice; 24-bit colour otherwise. A direct-colour raster stays as it is.
void makeRoomForColours(Raster& raster, const std::vector<PaletteEntry>& colours);

} // namespace zorvik
