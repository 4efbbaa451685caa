#pragma once
// Quarter-turn transpositions for pixels of whole bytes: 8-bit palette indices, 15- and 16-bit
// words, 24-bit triples and 32-bit quads. The plan reads as for 24-bit pixels, with its offsets
// counted in pixels of `pixelBytes` bytes.

#include "imaging/transposition.h"

namespace zorvik {

// Moves every pixel of the plan; pixelBytes is 1, 2, 3 or 4 (3 takes the 24-bit path of transpose).
void transposeBytePixels(const Transposition& plan, int pixelBytes);

} // namespace zorvik
