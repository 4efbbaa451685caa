#pragma once
// The pixel moves of a quarter turn: a transposition of 24-bit pixels with one axis reversed.
// Destination pixel (i, j) is pixel column(j) = firstColumn + step * j of source row rows[i];
// the caller orders the rows to match the turn.

#include <cstdint>
#include <vector>

namespace zorvik {

struct Transposition {
    std::vector<const std::uint8_t*> rows;  // one per destination column
    std::vector<std::uint8_t*> destination; // destination rows
    int firstColumn = 0;
    int step = 1;        // +1 or -1
    int sourceWidth = 0; // pixels in a source row

    int width() const { return static_cast<int>(rows.size()); }
    int height() const { return static_cast<int>(destination.size()); }
    int column(int j) const { return firstColumn + step * j; }
};

// Moves every pixel, with vector instructions where the processor has them.
void transpose(const Transposition& plan);

// The same without vector instructions.
void transposePortable(const Transposition& plan);

} // namespace zorvik
