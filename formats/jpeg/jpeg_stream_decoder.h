#pragma once
// Decoding a JPEG picture a band of rows at a time, so that it can be shown while it loads: a
// baseline picture arrives from the top down; a progressive one arrives first whole but coarse
// (its first scan) and then exact. The bands go to a sink, 24-bit BGR for colour pictures and
// 8-bit grey for greyscale ones; a progressive picture sends every row again once it is exact.

#include "core/row_sink.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

class IncomingFile;

// The last rows a sink is sent are the same pixels decodeJpeg gives, a cut-off file and one whose
// scans were left out included.
// Returns false when the sink asked to stop. Throws what decodeJpeg throws.
bool decodeJpegInBands(const std::uint8_t* data, std::size_t size, RowSink& sink);

// The same for a file still coming in: its bytes are read as the decoding needs them, so the first
// rows arrive long before the file is in, and the whole file is read when this returns true. A
// file that is cut short, damaged or needs converting is decoded from its whole bytes as above, so
// the rows sent last are the same. Throws Exception("Stream read error") when the file cannot be
// read to its end.
bool decodeJpegInBands(IncomingFile& file, RowSink& sink);

} // namespace zorvik
