#pragma once
// Reading a BMP file's rows in bands, for a view that shows them as they come: the rows the view
// shows first (a BMP can be read in any order), then the rest from the top.

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/row_sink.h"

namespace zorvik {

// Sends every row once, in raster row order within a band. Returns false when the sink asked to
// stop; throws what BmpBands::readRows throws.
bool readBmpInBands(BmpBands& bands, RowSink& sink);

} // namespace zorvik
