#pragma once
// Opening a libjpeg decompressor over bytes in memory under the limit every decode obeys: the
// raster and libjpeg's own memory within one budget. Shared by the whole-picture decoder and the
// band-by-band decoder, so both refuse the same files. (The work of their scans is held by
// JpegScanBudget.)

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_errors.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

// Creates the decompressor, reads the header and sets the limits. Throws OutOfMemoryError when the
// picture cannot be decoded within `budget`; libjpeg errors become JpegError.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, const std::uint8_t* data,
                             std::size_t size, std::size_t budget = Raster::maxBytes());
// The same, reading through `source`, which lives in the caller's frame as long as the decompressor.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, jpeg_source_mgr& source,
                             std::size_t budget = Raster::maxBytes());

} // namespace zorvik
