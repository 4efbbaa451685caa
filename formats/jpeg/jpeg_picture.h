#pragma once
// A picture's content as the JPEG picture that this folder's code works on.

#include "document/picture.h"
#include "formats/jpeg/jpeg_image.h"

namespace zorvik {

// The compressed picture the picture holds when it is a JPEG one; nullptr when it holds nothing,
// a raster, or a compressed picture of another format.
JpegImage* jpegImageOf(Picture& picture);
const JpegImage* jpegImageOf(const Picture& picture);

} // namespace zorvik
