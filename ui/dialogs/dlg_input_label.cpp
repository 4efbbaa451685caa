#include "ui/dialogs/dlg_input_label.h"

namespace zorvik {

TDlgInputLabel::TDlgInputLabel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgInputLabel"));
}

} // namespace zorvik
