#pragma once
// Opening a libjpeg decompressor over bytes in memory under the limits every decode obeys: the
// raster and libjpeg's own memory within one budget, and the work of progressive scans capped.
// Shared by the whole-picture decoder and the band-by-band decoder, so both refuse the same files.

#include "platform/graphics/jpeg_decoder.h"
#include "platform/graphics/jpeg_errors.h"

#include <cstddef>
#include <cstdint>

namespace zorvik {

// The progress monitor counts the work of every scan: the blocks of the components it covers. A
// progressive file may split its coefficients over many scans, and each scan walks the whole area
// of its components, so the work is scans times area; it stays within a fixed number of passes over
// the picture's blocks. It lives in the caller's frame for as long as the decompressor does.
struct ScanWorkMonitor {
    jpeg_progress_mgr manager{};  // first, so that cinfo->progress points at the monitor
    JpegErrorManager* errors = nullptr;
    int lastScan = 0;
    std::uint64_t blocksAllowed = 0;
    std::uint64_t blocksScanned = 0;
};

// Creates the decompressor, reads the header and sets the limits. Throws EOutOfMemory when the
// picture cannot be decoded within `budget`; libjpeg errors become EJPEG.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, ScanWorkMonitor& monitor,
                             const std::uint8_t* data, std::size_t size, std::size_t budget = Raster::maxBytes());
// The same, reading through `source`, which lives in the caller's frame as long as the decompressor.
JpegHeader openAndReadHeader(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, ScanWorkMonitor& monitor,
                             jpeg_source_mgr& source, std::size_t budget = Raster::maxBytes());

} // namespace zorvik
