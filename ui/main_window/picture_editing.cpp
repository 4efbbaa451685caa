// Quarter turns and mirroring of a pane's picture. A picture of a format whose edits keep the
// pixel format is turned as it is held; otherwise how it is turned follows the signature of the
// pane's file on disk, not the picture held.

#include "ui/main_window/picture_editing.h"

#include "formats/file_signature.h"
#include "formats/picture_formats.h"
#include "imaging/format_keeping_edits.h"
#include "widgets/command_guard.h"
#include "ui/main_window/pane.h"

#include <functional>

namespace zorvik {
namespace {

// Hands the pane's picture to the edit for its format, or to the one its file's signature calls
// for. False when nothing was done: the file shows no signature whose format turns such a picture.
bool editPicture(Pane& pane, const std::function<void(const PictureFormat&, Picture&)>& editAsFile,
                 const std::function<void(Raster&)>& editKeepingFormat)
{
    const PictureFormat* format = pane.image()->picture().format();
    if (format && format->editsKeepPixelFormat) {
        pane.changePicture([&](Picture& picture) {
            if (Raster* raster = picture.rasterToChange())
                editKeepingFormat(*raster);
        });
        return true;
    }
    const PictureFormat* onDisk = formatForFileSignature(pane.fileName());
    if (!onDisk || !onDisk->turnAsFile || !onDisk->mirrorAsFile)
        return false;
    pane.changePicture([&](Picture& picture) { editAsFile(*onDisk, picture); });
    return true;
}
// The menu names turns as the user sees them, clockwise; the routines count counter-clockwise.
int counterClockwiseAngle(int clockwiseDegrees)
{
    return (360 - clockwiseDegrees) % 360;
}

} // namespace

void rotatePicture(Pane& pane, int clockwiseDegrees)
{
    HourglassCursor hourglass;
    const int angle = counterClockwiseAngle(clockwiseDegrees);
    const bool handed = editPicture(
        pane, [angle](const PictureFormat& onDisk, Picture& picture) { onDisk.turnAsFile(picture, angle); },
        [angle](Raster& raster) { turnKeepingFormat(angle, raster); });
    if (!handed)
        return;
    pane.depth().turned(clockwiseDegrees, pane.fileName(), pane.image()->picture().height());
    // Back to the corner, also when nothing turned.
    pane.scroll().moveToTopLeft();
}

void mirrorPicture(Pane& pane, Qt::Orientation axis)
{
    HourglassCursor hourglass;
    const bool horizontal = axis == Qt::Horizontal;
    const bool handed = editPicture(
        pane, [horizontal](const PictureFormat& onDisk, Picture& picture) { onDisk.mirrorAsFile(picture, horizontal); },
        [horizontal](Raster& raster) { mirrorKeepingFormat(raster, horizontal); });
    if (handed)
        pane.depth().mirrored(!horizontal, pane.image()->picture().height());
}

} // namespace zorvik
