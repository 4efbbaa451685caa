#pragma once
// Reading a picture file whole.

#include "core/pixel_buffer.h"

#include <string>

namespace zorvik {

// The bytes the file holds when it is opened. Throws FileOpenError("Cannot open file %s") when the
// path cannot be opened or is not a regular file (a directory, or a pipe that would block),
// OutOfMemoryError when it is larger than a raster may be, Exception("Stream read error") when reading
// fails midway.
PixelBuffer readWholeFile(const std::string& path);

} // namespace zorvik
