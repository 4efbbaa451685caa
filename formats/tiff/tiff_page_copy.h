#pragma once
// Copying a page of one TIFF file into another as it was stored: its tags and its compressed
// strips or tiles, never decoded, so that nothing of it is lost or changes on the way.

#include "formats/tiff/tiff_handle.h"
#include "formats/tiff/tiff_output_file.h"

#include <cstdint>
#include <span>

namespace zorvik {

// Copies the current page of `from` (whose bytes are `fromBytes`) as the next page of `to` and
// finishes it. A PageNumber tag, when the page has one, becomes (number, count). Throws
// InvalidPictureError when the page cannot be read, and as TiffOutputFile::fail when it cannot be
// written.
void copyTiffPage(TiffHandle& from, std::span<const std::uint8_t> fromBytes, TiffOutputFile& to, std::uint16_t number,
                  std::uint16_t count);

} // namespace zorvik
