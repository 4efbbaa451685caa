#pragma once
// Quarter-turn transpositions for pixels packed several to a byte, most significant bits first:
// 1-bit (bilevel) and 4-bit rows. The plan reads as for whole-byte pixels; rows[i] is the source
// row that becomes destination column i.

#include "imaging/transposition.h"

namespace zorvik {

// Moves every pixel of the plan a whole byte at a time: as many source rows as a byte holds pixels
// are turned together, 8 x 8 bits for bilevel rows and 2 x 2 nibbles for 4-bit ones. The bits of
// each destination row past its last pixel come out zero. bitsPerPixel is 1 or 4.
void transposePacked(const Transposition& plan, int bitsPerPixel);

} // namespace zorvik
