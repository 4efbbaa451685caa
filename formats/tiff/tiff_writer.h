#pragma once
// Writing TIFF files: one page from a raster, the other pages of the file it came from kept as
// they were stored.

#include "core/raster.h"

#include <cstdint>
#include <ostream>
#include <span>

namespace zorvik {

// What a TIFF page carries besides its pixels, kept from the file it was read from.
struct TiffPageFacts {
    // Resolution as the file stored it; 0 when it had none (then no resolution tags are written).
    float xResolution = 0;
    float yResolution = 0;
    std::uint16_t resolutionUnit = 2; // RESUNIT_INCH
};

// Writes a whole TIFF file to `out`: `page` as page number `pageIndex` (0-based, counting every
// page of `original`) and, when `original` holds a TIFF file, every other page of it copied
// unchanged (strips or tiles as stored, with their tags), in their order. A `pageIndex` past the
// last page of `original` adds the page at the end. With an empty `original`, `page` is the only
// page. The file keeps the byte order of `original` (and is BigTIFF when that was).
// Throws InvalidPictureError("Файл TIFF повреждён: <reason>") when `original` cannot be read,
// Exception(kStreamWriteError) when writing fails, OutOfMemoryError when the file does not fit in memory.
void writeTiff(const Raster& page, const TiffPageFacts& facts, std::span<const std::uint8_t> original, int pageIndex,
               std::ostream& out);

} // namespace zorvik
