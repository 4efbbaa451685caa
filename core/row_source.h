#pragma once
// A picture's rows still to be read or decoded, as a worker thread takes them: the raster they
// fill, and how to send them to a sink. Whatever the format, the view shows and keeps them alike.

#include "core/picture_shape.h"
#include "core/row_sink.h"

#include <functional>
#include <memory>
#include <vector>

namespace zorvik {

class IncomingFile;

struct RowSource {
    // The raster the rows fill.
    PictureShape shape;
    // Sends every row to the sink, on the worker's thread; returns early when the sink asks to
    // stop. Throws the reader's errors.
    std::function<void(RowSink&)> send;
    // The file that `send` reads as it goes, when its bytes were not all read on opening, and
    // whether those bytes, once all in, stop before the picture's end.
    std::shared_ptr<IncomingFile> file;
    std::function<bool(const IncomingFile&)> stopsShort;
};

} // namespace zorvik
