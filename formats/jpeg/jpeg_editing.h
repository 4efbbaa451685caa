#pragma once
// Turning and mirroring a JPEG picture: decode, change the raster, hand the raster back. The
// picture stays the same object; once changed it drops its compressed bytes and is encoded anew
// when it is next saved.

#include "formats/jpeg/jpeg_image.h"
#include "core/raster.h"

#include <memory>

namespace zorvik {

// A new raster holding the decoded picture: 24-bit for colour, 8-bit grey for a greyscale JPEG.
// Nothing when no picture is given. Decoding errors pass on.
std::unique_ptr<Raster> decodeJpegToRaster(JpegImage* picture);

// Turns the picture by exactly 0, 90, 180 or 270 degrees counter-clockwise; false, with the
// picture unchanged, for any other angle or no picture. A greyscale picture raises BitmapError
// "Can Rotate90 only 24-bit bitmap" and stays as it was.
bool rotateJpegImage(int angle, JpegImage* picture);

// Mirrors the picture (see mirrorRaster); a greyscale picture becomes a 24-bit one. False only
// when no picture is given.
bool mirrorJpegImage(JpegImage* picture, bool horizontal);

} // namespace zorvik
