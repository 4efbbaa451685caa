/*
 * Mirrors a raster in place, converting it to 24 bits first because the row routines it calls move
 * three-byte pixels.
 */
#include "imaging/raster_mirroring.h"

#include "imaging/pixel_moves.h"

namespace zorvik {

bool mirrorRaster(Raster* raster, bool horizontal)
{
    if (raster == nullptr)
        return false;
    raster->setPixelFormat(PixelFormat::Bits24);
    if (raster->empty())
        return true;
    if (horizontal)
        reverseEveryRow(*raster);
    else
        reverseRowOrder(*raster);
    return true;
}

} // namespace zorvik
