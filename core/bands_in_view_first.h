#pragma once
// Sending a picture's rows to a sink band by band: for a format that can read any band directly,
// the bands the view shows first, then the rest from the top; otherwise simply from the top.

#include "core/raster.h"
#include "core/row_sink.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zorvik {

// Reads rows [first, first + count) of the picture into `out`, rows `stride` bytes apart.
using BandReader = std::function<void(int first, int count, std::uint8_t* out, std::size_t stride)>;

// Sends every band of RowSink::bandRows rows once, reading it with `read`, and reports progress.
// With `anyOrder`, the band holding the first row the sink wants comes next each time. Returns
// false when the sink asked to stop; throws what `read` throws.
bool sendBands(int width, int height, PixelFormat format, bool anyOrder, RowSink& sink, const BandReader& read);

} // namespace zorvik
