#pragma once
// Which rows of a picture a view leaves to a worker thread: those of a large file still to be read
// or decoded (see Picture::pendingRows), a compressed picture's bytes not read yet, and the
// decoding of a compressed picture too large to decode while drawing.

#include "core/row_source.h"

#include <optional>

namespace zorvik {

class Picture;

// Nothing when the picture is whole already, failed already, or small enough to decode while
// drawing (ReadAtOnce) from bytes in memory. The source shares the bytes it reads with the picture.
std::optional<RowSource> rowsForTheBackground(const Picture& picture);

} // namespace zorvik
