#include "formats/jpeg/jpeg_editing.h"

#include "imaging/raster_mirroring.h"
#include "imaging/raster_turns.h"

#include <utility>

namespace zorvik {

std::unique_ptr<Raster> decodeJpegToRaster(JpegImage* picture)
{
    if (picture == nullptr)
        return nullptr;
    auto raster = std::make_unique<Raster>();
    picture->assignTo(*raster);
    return raster;
}

bool rotateJpegImage(int angle, JpegImage* picture)
{
    if (picture == nullptr)
        return false;
    if (!isQuarterTurnAngle(angle))
        return false;
    // Turning straight from the picture's own decoded raster instead of a copy of it keeps one
    // full-size raster fewer alive while the turned one is built.
    std::unique_ptr<Raster> turned = rotatedCopy(angle, picture->bitmap());
    if (!turned)
        return false;
    // Handed over as an rvalue so that a picture able to take the pixels over need not copy them.
    picture->assign(std::move(*turned));
    return true;
}

bool mirrorJpegImage(JpegImage* picture, bool horizontal)
{
    std::unique_ptr<Raster> raster = decodeJpegToRaster(picture);
    if (!raster)
        return false;
    mirrorRaster(raster.get(), horizontal);
    picture->assign(std::move(*raster));
    return true;
}

} // namespace zorvik
