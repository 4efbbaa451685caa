// Stamping a text label into a pane's picture.

#include "ui/main_window/main_window.h"

#include "formats/picture_formats.h"
#include "base/trimming.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/text_label.h"

#include <utility>

namespace zorvik {

bool MainWindow::stampTextLabel(ImageControl* image, int x, int y)
{
    // An empty picture is never written to, so there is nothing to ask the user for.
    Pane* pane = paneShowing(image);
    if (!pane || image->picture().empty() || !labelDialog_)
        return false;
    std::string text;
    if (!labelDialog_->askForLabel(text))
        return false;
    TrimSpaces(text);
    if (text.empty())
        return false;

    const LabelStyle style{labelDialog_->labelFont().font, labelDialog_->labelFont().color,
                           labelDialog_->backgroundColor(), labelDialog_->transparentText()};
    const QString label = QString::fromStdString(text);
    const QPoint at = image->picturePoint({x, y});
    pane->changePicture([&](Picture& picture) {
        // Formats kept at their own depth gain only the colours the label needs.
        const bool gainColours = picture.format() && picture.format()->editsKeepPixelFormat;
        drawOnPicture(picture,
                      [&](Raster& raster) { drawTextLabel(raster, label, at.x(), at.y(), style, gainColours); });
    });
    return true;
}

} // namespace zorvik
