// Open, close and save, and the restore of a pane's remembered file at start.

#include "ui/main_window/pane.h"

#include "formats/picture_formats.h"
#include "core/raster_too_large.h"
#include "os/file_path.h"
#include "widgets/command_guard.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "base/trimming.h"
#include "ui/main_window/depth_side_file_messages.h"
#include "ui/main_window/file_error.h"
#include "ui/main_window/picture_admission.h"
#include "ui/main_window/recent_files.h"
#include "ui/main_window/settings_file.h"

#include <exception>
#include <optional>

namespace zorvik {
namespace {

FileDialogRequest dialogRequestFor(const std::string& fileName, bool save)
{
    FileDialogRequest request;
    request.fileName = QString::fromStdString(fileName);
    request.directory = QString::fromStdString(directoryPart(fileName));
    const std::string_view suffix = defaultDialogExtension();
    request.defaultSuffix = QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
    for (const FileDialogFilter& filter : fileDialogFilters()) {
        const QString text = QString::fromUtf8(filter.text.data(), static_cast<qsizetype>(filter.text.size()));
        request.filters << (filter.translated ? uiText(text) : text);
    }
    request.confirmOverwrite = save;
    return request;
}

const char* const kFileNameKey = "FileName";

// A picture larger than a raster may be at all needs more than all pictures may take: it is
// refused in the same words as one that does not fit beside the others.
void openAdmitted(Picture& picture, const std::string& fileName, int page, const PictureAdmission& admit)
{
    try {
        picture.openFile(fileName, page, admit);
    } catch (const RasterTooLargeError& tooLarge) {
        admit({tooLarge.width, tooLarge.height, tooLarge.format, {}});
        throw;
    }
}

} // namespace

void Pane::rememberFileName() const
{
    settings_.write(settingsSection(), kFileNameKey, fileName());
}

std::optional<Picture> Pane::readPicture(const std::string& fileName, int page)
{
    Picture picture;
    std::optional<std::string> refusal;
    try {
        namingFileOnFailure(fileName, [&] {
            try {
                openAdmitted(picture, fileName, page, [this](const PictureShape& shape) {
                    admitPicture(shape, memory_.freeFor(number_), prompts_, window_);
                });
            } catch (const PictureRefused& refused) {
                refusal = refused.what();
            }
        });
    } catch (const PictureDeclined&) {
        return std::nullopt;
    }
    if (refusal)
        throw PictureRefused(messageNamingFile(*refusal, fileName));
    return picture;
}

void Pane::showLoadedPicture(Picture picture)
{
    replacePicture([&picture](Picture& shown) { shown = std::move(picture); });
    const std::optional<PaneDepth::SideFileTrouble> trouble = depth_.fileLoaded(fileName());
    showCaption(captionWithFile());
    // The picture is shown all the same; only the side file is left unread.
    if (trouble)
        prompts_.showMessage(window_, sideFileTroubleText(trouble->path, trouble->reading));
}

// The picture stays as it was when the file cannot be loaded or is declined.
void Pane::loadFile()
{
    if (std::optional<Picture> picture = readPicture(fileName(), 0))
        showLoadedPicture(std::move(*picture));
}

int Pane::page() const
{
    return document().page();
}

int Pane::pageCount() const
{
    return document().pageCount();
}

void Pane::showPage(int page)
{
    if (page < 0 || page >= pageCount() || page == this->page() || !settleChanges())
        return;
    HourglassCursor hourglass;
    std::optional<Picture> picture = readPicture(fileName(), page);
    if (!picture)
        return;
    moveToTopLeft();
    replacePicture([&picture](Picture& shown) { shown = std::move(*picture); });
    showMarks();
}

bool Pane::settleChanges()
{
    if (!changedSinceSaved())
        return true;
    const QString question = uiText("Сохранить изменения в файле %1?").arg(QString::fromStdString(fileName()));
    switch (prompts_.askYesNoCancel(window_, question)) {
        case Prompts::Answer::Yes:
            save();
            return !changedSinceSaved();
        case Prompts::Answer::No:
            return true;
        case Prompts::Answer::Cancel:
            break;
    }
    return false;
}

void Pane::open()
{
    const std::optional<QString> chosen = prompts_.chooseFileToOpen(window_, dialogRequestFor(fileName(), false));
    if (!chosen)
        return;
    openFile(chosen->toStdString());
}

void Pane::openFile(const std::string& fileName)
{
    if (!settleChanges())
        return;
    HourglassCursor hourglass;
    std::optional<Picture> picture;
    std::exception_ptr failure;
    try {
        picture = readPicture(fileName, 0);
    } catch (const PictureRefused&) {
        // Refused before anything was read: the pane stays as it was, as after "Нет".
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!picture && !failure)
        return;
    setFileName(fileName);
    // Whichever way a file comes in, it shows from its top-left corner at natural size: the zoom
    // belonged to the picture it replaces. Only the view restore at start brings a zoom back. The
    // caption loses its zoom mark even if the file then fails to load.
    image_->setZoom(1.0);
    moveToTopLeft();
    showMarks();
    if (failure)
        std::rethrow_exception(failure);
    showLoadedPicture(std::move(*picture));
    rememberFileName();
    RecentFiles(settings_).add(this->fileName());
}

void Pane::close()
{
    if (!settleChanges())
        return;
    replacePicture([](Picture& picture) { picture.clear(); });
    depth_.fileLoaded({});
    // The zoom belonged to the picture: an empty pane shows none in its caption.
    image_->setZoom(1.0);
    showCaption(captionWithoutFile());
    moveToTopLeft();
    setFileName({});
    rememberFileName();
}

void Pane::save()
{
    const std::optional<QString> chosen = prompts_.chooseFileToSave(window_, dialogRequestFor(fileName(), true));
    if (!chosen)
        return;
    // The picture is always written under the extension of the pane's previous file, whatever
    // the chosen name says.
    const std::string confirmed = chosen->toStdString();
    const std::string finalName = withExtension(confirmed, fileExtension(fileName()));
    // The dialog asked about the confirmed name only; a different file of the final name is
    // not replaced without asking.
    if (finalName != confirmed && isExistingFile(finalName) &&
        !prompts_.confirm(window_,
                          uiText("Файл %1 уже существует. Заменить его?").arg(QString::fromStdString(finalName))))
        return;
    HourglassCursor hourglass;
    setFileName(finalName);
    // An unedited picture is written as the bytes it was read from: all of them.
    image_->finishReading();
    namingFileOnFailure(fileName(), [this] { document().save(fileName()); });
    depth_.saved(fileName());
    showCaption(captionWithFile());
    rememberFileName();
}

void Pane::takeRememberedFileName()
{
    setFileName(trimmedCopy(settings_.read(settingsSection(), kFileNameKey, "")));
    rememberFileName();
}

void Pane::showEmpty()
{
    replacePicture([](Picture& picture) { picture.clear(); });
    depth_.fileLoaded({});
    // The zoom belonged to the picture: an empty pane shows none in its caption.
    image_->setZoom(1.0);
    showCaption(captionWithoutFile());
}

} // namespace zorvik
