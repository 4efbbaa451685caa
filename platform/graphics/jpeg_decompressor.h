#pragma once
// Opening a libjpeg decompressor over bytes in memory with the limits every decode obeys (working
// memory bounded like a raster, no endless progressions). Shared by the whole-picture decoder and
// the stream decoder so both refuse the same files.

#include "platform/graphics/jpeg_errors.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

// Creates the decompressor and reads the header. Errors jump to the caller's setjmp.
void openDecompressor(jpeg_decompress_struct& cinfo, jpeg_progress_mgr& progress, const std::uint8_t* data, std::size_t size);

} // namespace zorvik
