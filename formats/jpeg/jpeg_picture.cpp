/*
 * Casts a picture's encoded content to a JPEG image, giving nullptr when the cast fails.
 */
#include "formats/jpeg/jpeg_picture.h"

namespace zorvik {

JpegImage* jpegImageOf(Picture& picture)
{
    return dynamic_cast<JpegImage*>(picture.encoded());
}

const JpegImage* jpegImageOf(const Picture& picture)
{
    return dynamic_cast<const JpegImage*>(picture.encoded());
}

} // namespace zorvik
