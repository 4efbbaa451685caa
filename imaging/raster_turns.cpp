#include "imaging/raster_turns.h"

#include "imaging/bitmap_error.h"
#include "imaging/pixel_moves.h"

namespace zorvik {

bool isQuarterTurnAngle(int angle)
{
    return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

std::unique_ptr<Raster> rotatedCopy(int angle, const Raster& source)
{
    if (source.pixelFormat() != PixelFormat::Bits24)
        throw BitmapError("Can Rotate90 only 24-bit bitmap");
    if (angle >= 0 && angle % 90 != 0)
        throw BitmapError("Rotate90:  Angle not positive multiple of 90 degrees");
    // Built-in division truncates toward zero and the remainder takes the dividend's sign.
    const int quarter = (angle / 90) % 4;
    if (quarter < 0)
        return nullptr;
    const bool sideways = quarter % 2 == 1;
    auto turned = std::make_unique<Raster>(sideways ? source.height() : source.width(),
                                           sideways ? source.width() : source.height(), PixelFormat::Bits24);
    writeQuarterTurn(source, *turned, quarter);
    return turned;
}

bool rotateRaster(int angle, Raster* raster)
{
    if (!isQuarterTurnAngle(angle) || raster == nullptr)
        return false;
    std::unique_ptr<Raster> turned = rotatedCopy(angle, *raster);
    if (!turned)
        return false;
    // Moving rather than copying the pixels keeps the peak at two rasters.
    *raster = std::move(*turned);
    return true;
}

} // namespace zorvik
