#pragma once
// The vector path of halveByteRows: whole 2x2 blocks of byte pixels halved with SSSE3.

#include <cstdint>

namespace zorvik {

// Halves blocks from the left of two rows of `bytes`-byte pixels (1, 3 or 4), `pairs` whole
// blocks being there, and returns how many it did: the rest, fewer than a step, are left to the
// portable loop. Only to be called when processorHasSsse3() says so.
int halveBlocksSsse3(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int pairs, int bytes);

} // namespace zorvik
