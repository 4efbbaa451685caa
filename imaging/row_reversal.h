#pragma once
// Copying a row of 24-bit pixels in reverse order: the core of the half turn and of the
// horizontal mirror.

#include <cstdint>

namespace zorvik {

// destination pixel k := source pixel count - 1 - k, for k = 0 .. count - 1. Reads and writes
// exactly the two ranges of `count` pixels, which must not overlap.
void copyReversed(std::uint8_t* destination, const std::uint8_t* source, int count);

// The same without vector instructions; copyReversed falls back on it where they are missing.
void copyReversedPortable(std::uint8_t* destination, const std::uint8_t* source, int count);

} // namespace zorvik
