#pragma once
// The BMP format as the format table sees it; the other files of this folder are its insides.

#include "document/picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace zorvik {

// "BM" at the start.
bool isBmpSignature(std::span<const std::uint8_t> head);
// Reads the header, tells `admit` the shape, then the rows: at once, or with `readLater` from a
// large file in bands in the background.
void openBmpFile(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit);
void writeBmpFile(const Picture& picture, const std::string& path);
// Turns and mirrors of a picture whose file on disk is a BMP: its raster as 24-bit colour.
void turnAsBmp(Picture& picture, int counterClockwiseDegrees);
void mirrorAsBmp(Picture& picture, bool horizontal);

} // namespace zorvik
