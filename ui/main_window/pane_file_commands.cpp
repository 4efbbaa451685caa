// Open, close and save: the file commands every pane has.

#include "ui/main_window/form1.h"

#include "platform/os/file_path.h"
#include "platform/widgets/command_guard.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/ui_language.h"

namespace zorvik {
namespace {

FileDialogRequest dialogRequestFor(const Pane& pane, bool save)
{
    FileDialogRequest request;
    request.fileName = QString::fromStdString(pane.fileName);
    request.directory = QString::fromStdString(ExtractFilePath(pane.fileName));
    request.defaultSuffix = QStringLiteral("jpg");
    request.filters = {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("JPEG Image File (*.jpeg)"),
                       uiText("BMP-файлы (*.bmp)")};
    request.confirmOverwrite = save;
    return request;
}

} // namespace

void TForm1::loadPicture(Pane& pane)
{
    pane.image->picture().loadFromFile(pane.fileName);
    pane.image->pictureChanged();
}

void TForm1::openPane(Pane& pane)
{
    const std::optional<QString> chosen = prompts_.chooseFileToOpen(this, dialogRequestFor(pane, false));
    if (!chosen)
        return;
    openFileInPane(pane, chosen->toStdString());
}

void TForm1::openFileInPane(Pane& pane, const std::string& fileName)
{
    HourglassCursor hourglass;
    pane.fileName = fileName;
    pane.image->setOffset({1, 1});
    loadPicture(pane);
    pane.frame->setCaption(pane.captionWithFile());
    writeSetting(pane.settingsSection().toStdString(), "FileName", pane.fileName);
}

void TForm1::closePane(Pane& pane)
{
    pane.image->picture().clear();
    pane.image->pictureChanged();
    pane.frame->setCaption(pane.captionWithoutFile());
    pane.image->setOffset({1, 1});
    pane.fileName.clear();
    writeSetting(pane.settingsSection().toStdString(), "FileName", pane.fileName);
}

void TForm1::savePane(Pane& pane)
{
    const std::optional<QString> chosen = prompts_.chooseFileToSave(this, dialogRequestFor(pane, true));
    if (!chosen)
        return;
    // The picture is always written under the extension of the pane's previous file, whatever
    // the chosen name says.
    const std::string confirmed = chosen->toStdString();
    const std::string finalName = ChangeFileExt(confirmed, ExtractFileExt(pane.fileName));
    // The dialog asked about the confirmed name only; a different file of the final name is
    // not replaced without asking.
    if (finalName != confirmed && FileExists(finalName) &&
        !prompts_.confirm(this, uiText("Файл %1 уже существует. Заменить его?").arg(QString::fromStdString(finalName))))
        return;
    HourglassCursor hourglass;
    pane.fileName = finalName;
    pane.image->picture().saveToFile(pane.fileName);
    pane.frame->setCaption(pane.captionWithFile());
    writeSetting(pane.settingsSection().toStdString(), "FileName", pane.fileName);
}

} // namespace zorvik
