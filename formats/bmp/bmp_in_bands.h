#pragma once
// Reading a BMP file's rows in bands, for a view that shows them as they come: the rows the view
// shows first (a BMP can be read in any order), then the rest from the top.

#include "formats/bmp/bmp_reader.h"
#include "core/row_sink.h"
#include "core/row_source.h"

#include <memory>

namespace zorvik {

// Sends every row once, in raster row order within a band. Returns false when the sink asked to
// stop; throws what BmpBands::readRows throws.
bool readBmpInBands(BmpBands& bands, RowSink& sink);

// The rows of a file opened as `bands`, for a worker to read.
RowSource rowsOfBmpFile(std::shared_ptr<BmpBands> bands);

} // namespace zorvik
