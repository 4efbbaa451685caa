#pragma once
// Encoding one raster as a page of a TIFF file being written.

#include "core/raster.h"
#include "formats/tiff/tiff_output_file.h"
#include "formats/tiff/tiff_writer.h"

#include <cstdint>

namespace zorvik {

// Writes `page` as the next page of `file`, a row at a time, and finishes the page. With
// `numbered`, the page carries the PageNumber tag (number, count). Throws as
// TiffOutputFile::fail does.
void writeTiffPage(TiffOutputFile& file, const Raster& page, const TiffPageFacts& facts, bool numbered,
                   std::uint16_t number, std::uint16_t count);

} // namespace zorvik
