/*
 * Gives the dialog its object name and window title.
 */
#include "ui/dialogs/about_box.h"

namespace zorvik {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
}

} // namespace zorvik
