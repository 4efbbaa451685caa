#pragma once
// The TIFF format as the format table sees it; the other files of this folder are its insides.
// A TIFF picture keeps its file's bytes: an unedited picture is saved as exactly those, and the
// other pages of a file of several are copied from them.

#include "document/picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace zorvik {

// "II*\0" or "MM\0*" at the start (and the BigTIFF variants).
bool isTiffSignature(std::span<const std::uint8_t> head);
// Reads page `page` (from 0): its header, page count and resolution, tells `admit` the shape, then
// the rows: at once, or with `readLater` those of a large upright page in the background.
void openTiffFile(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit);
void writeTiffFile(const Picture& picture, const std::string& path);

} // namespace zorvik
