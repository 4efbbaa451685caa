#pragma once
// The refusal of a raster larger than any raster may be, with the size that was asked for, so
// that what the picture would need can be told.

#include "core/picture_errors.h"
#include "core/raster.h"

#include <string>

namespace zorvik {

class RasterTooLargeError : public OutOfMemoryError {
public:
    RasterTooLargeError(const std::string& message, int width, int height, PixelFormat format)
        : OutOfMemoryError(message), width(width), height(height), format(format)
    {}
    int width;
    int height;
    PixelFormat format;
};

} // namespace zorvik
