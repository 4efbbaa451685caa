#pragma once
// A JPEG file cut off inside a marker segment (say, in the Huffman tables between two scans of a
// progressive file) makes libjpeg fail outright, while a file cut off inside scan data only draws a
// warning and shows what arrived. Cutting the data back to the last complete segment turns the first
// case into the second.

#include <cstddef>
#include <cstdint>

namespace zorvik {

// Length of the data up to the end of the first scan's header, which is all that is read to learn
// a picture's size and kind; 0 when that header does not end within the data.
std::size_t lengthOfHeader(const std::uint8_t* data, std::size_t size);

// Length of the data up to the first marker segment that does not fit in it, or size when every
// segment is complete. Scan data counts as complete wherever it stops.
std::size_t lengthOfCompleteSegments(const std::uint8_t* data, std::size_t size);

// True when the data stops before the end-of-image marker: the file was cut short. Data whose
// structure cannot be followed counts as whole.
bool endsBeforeEndOfImage(const std::uint8_t* data, std::size_t size);

} // namespace zorvik
