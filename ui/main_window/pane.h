#pragma once
// One of the three picture slots of the main window, numbered 1 to 3.

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/group_frame.h"
#include "platform/widgets/image_control.h"
#include "platform/widgets/ui_language.h"

#include <QString>
#include <string>

class QAction;
class QMenu;

namespace zorvik {

struct Pane {
    int number = 0;
    GroupFrame* frame = nullptr;     // GroupBox_Fn
    BevelPanel* panel = nullptr;     // Panel_Fn, clips the picture
    ImageControl* image = nullptr;   // Image_n, its position in the panel is the pane's offset
    QMenu* popup = nullptr;          // PopupMenun
    QAction* syncItem = nullptr;     // "Синхронное перемещение" in the main menu: the SyncFlag
    QAction* syncPopupItem = nullptr;  // "Синхронность" in the pop-up menu, shows the same state
    std::string fileName;            // FileNamen

    QString settingsSection() const { return QStringLiteral("FILE_%1").arg(number); }
    QString captionWithFile() const
    {
        return uiText("Файл-%1 : ").arg(number) + QString::fromStdString(fileName);
    }
    QString captionWithoutFile() const { return uiText("Файл-%1").arg(number); }
};

} // namespace zorvik
