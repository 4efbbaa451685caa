// Stamping a text label into a pane's picture.

#include "ui/main_window/label_stamping.h"

#include "formats/picture_formats.h"
#include "base/trimming.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/text_label.h"

#include <utility>

namespace zorvik {

bool stampLabel(Pane& pane, LabelDialog& dialog, QPoint controlPoint)
{
    // An empty picture is never written to, so there is nothing to ask the user for.
    const ImageControl& image = *pane.image();
    if (image.picture().empty())
        return false;
    std::string text;
    if (!dialog.askForLabel(text))
        return false;
    trimSpaces(text);
    if (text.empty())
        return false;

    const LabelStyle style{dialog.labelFont().font, dialog.labelFont().color, dialog.backgroundColor(),
                           dialog.transparentText()};
    const QString label = QString::fromStdString(text);
    const QPoint at = image.picturePoint(controlPoint);
    pane.changePicture([&](Picture& picture) {
        // Formats kept at their own depth gain only the colours the label needs.
        const bool gainColours = picture.format() && picture.format()->editsKeepPixelFormat;
        drawOnPicture(picture,
                      [&](Raster& raster) { drawTextLabel(raster, label, at.x(), at.y(), style, gainColours); });
    });
    return true;
}

} // namespace zorvik
