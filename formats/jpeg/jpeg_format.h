#pragma once
// The JPEG format as the format table sees it; the other files of this folder are its insides.
// A JPEG picture keeps the bytes it was read from, so that an unedited picture is saved as exactly
// those, and its rows decode when first drawn.

#include "core/raster.h"
#include "document/picture.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zorvik {

// The letters "JFIF" of a first segment that is JFIF (bytes 6 to 9). A JPEG that begins with
// another segment (Exif) is told by its name only, never by its first bytes.
bool isJpegSignature(std::span<const std::uint8_t> head);
// Reads the header and tells `admit` the shape; the rows decode when first drawn. With `readLater`
// only the header of a large file is read here.
void openJpegFile(Picture& picture, const std::string& path, int page, bool readLater, const PictureAdmission& admit);
void writeJpegFile(const Picture& picture, const std::string& path);
// A JPEG picture of `raster`, as if it had been read and then changed: it is encoded when saved.
Picture jpegPictureOf(const Raster& raster);
// Turns and mirrors of a picture whose file on disk is a JPEG: lossless where the picture allows.
void turnAsJpeg(Picture& picture, int counterClockwiseDegrees);
void mirrorAsJpeg(Picture& picture, bool horizontal);
// Lets `draw` change the pixels of a JPEG picture, which is then encoded anew from 24-bit colour.
void drawOnJpeg(Picture& picture, const std::function<void(Raster&)>& draw);

} // namespace zorvik
