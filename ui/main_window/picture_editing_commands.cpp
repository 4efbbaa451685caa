// Quarter turns and mirroring of a pane's picture. A picture of a format whose edits keep the
// pixel format is turned as it is held; otherwise whether it is treated as a JPEG picture or as a
// 24-bit raster follows the signature of the pane's file on disk, not the picture held.

#include "ui/main_window/main_window.h"

#include "imaging/format_keeping_edits.h"
#include "formats/jpeg/jpeg_editing.h"
#include "imaging/raster_mirroring.h"
#include "imaging/raster_turns.h"
#include "core/picture_errors.h"
#include "formats/picture_formats.h"
#include "widgets/command_guard.h"
#include "formats/file_kind.h"

#include <functional>

namespace zorvik {
namespace {

// The picture taken as the class its file's kind calls for. An empty picture passes as none,
// which the editing routines answer with false; a picture of the other class (the file was
// replaced after it was opened) cannot be edited as that kind.
template <typename Content>
Content* pictureAs(Picture& picture, Content* content)
{
    if (picture.empty())
        return nullptr;
    if (!content)
        throw InvalidCastError("Invalid class typecast");
    return content;
}

// Hands the pane's picture to the edit for its format, or for its file's kind. False when
// nothing was done: the file is neither of those nor a JFIF JPEG or a BMP.
bool editPicture(Pane& pane, const std::function<void(JpegImage*)>& editJpeg,
                 const std::function<void(Raster*)>& editRaster, const std::function<void(Raster&)>& editKeepingFormat)
{
    const PictureFormat* format = pane.image()->picture().format();
    if (format && format->editsKeepPixelFormat) {
        pane.changePicture([&](Picture& picture) {
            if (Raster* raster = picture.rasterToChange())
                editKeepingFormat(*raster);
        });
        return true;
    }
    if (DetectFileKind(pane.fileName()) == fkJpeg) {
        pane.changePicture([&](Picture& picture) { editJpeg(pictureAs(picture, picture.jpeg())); });
        return true;
    }
    if (DetectFileKind(pane.fileName()) == fkBmp) {
        pane.changePicture([&](Picture& picture) { editRaster(pictureAs(picture, picture.rasterToChange())); });
        return true;
    }
    return false;
}

// The menu names turns as the user sees them, clockwise; the routines count counter-clockwise.
int counterClockwiseAngle(int clockwiseDegrees)
{
    return (360 - clockwiseDegrees) % 360;
}

} // namespace

void MainWindow::rotatePane(Pane& pane, int degrees)
{
    HourglassCursor hourglass;
    const int angle = counterClockwiseAngle(degrees);
    const bool handed = editPicture(
        pane, [angle](JpegImage* jpeg) { rotateJpegImage(angle, jpeg); },
        [angle](Raster* raster) { rotateRaster(angle, raster); },
        [angle](Raster& raster) { turnKeepingFormat(angle, raster); });
    if (!handed)
        return;
    pane.depth().turned(degrees, pane.fileName(), pane.image()->picture().height());
    // Back to the corner, also when nothing turned.
    pane.moveToTopLeft();
}

void MainWindow::mirrorPane(Pane& pane, Qt::Orientation axis)
{
    HourglassCursor hourglass;
    const bool horizontal = axis == Qt::Horizontal;
    const bool handed = editPicture(
        pane, [horizontal](JpegImage* jpeg) { mirrorJpegImage(jpeg, horizontal); },
        [horizontal](Raster* raster) { mirrorRaster(raster, horizontal); },
        [horizontal](Raster& raster) { mirrorKeepingFormat(raster, horizontal); });
    if (handed)
        pane.depth().mirrored(!horizontal, pane.image()->picture().height());
}

} // namespace zorvik
