/*
 * Makes an all-white 24-bit square in memory, without reading a file, and wraps it as a
 * placeholder picture.
 */
#include "document/placeholder_picture.h"

#include "formats/picture_formats.h"

#include <algorithm>

namespace zorvik {

Picture whitePlaceholderPicture(int side)
{
    Raster white(side, side, PixelFormat::Bits24);
    for (int y = 0; y < white.height(); ++y)
        std::fill_n(white.scanLine(y), 3 * white.width(), std::uint8_t{255});
    return placeholderPictureOf(white);
}

} // namespace zorvik
