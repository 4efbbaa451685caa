// "Сохранить привязку рядом с файлом": the picks of a pane's scale into "<file>.depth", with the
// rows as the file lies on disk, for other programs and other machines.

#include "ui/main_window/depth_side_file_commands.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_side_file_messages.h"
#include "ui/main_window/pane.h"

namespace zorvik {

void writeDepthSideFileOf(Pane& pane, Prompts& prompts, QWidget* window)
{
    const int height = pane.image()->picture().height();
    if (height <= 0 || !pane.depth().scale() || pane.fileName().empty()) {
        prompts.showMessage(window, uiText("У картинки в панели %1 нет шкалы глубин.").arg(pane.number()));
        return;
    }
    const std::optional<DepthScale> onDisk = pane.depth().scaleOnDisk(height);
    if (!onDisk) {
        prompts.showMessage(window,
                            uiText("Строки картинки сейчас — столбцы файла: сохраните картинку, затем привязку."));
        return;
    }
    const std::string path = depthSideFilePath(pane.fileName());
    const ReplaceOutcome outcome =
        writeDepthSideFile(path, *onDisk, height, sideFileComment(pane.fileName()).toStdString());
    prompts.showMessage(window, sideFileWrittenText(path, outcome));
}

} // namespace zorvik
