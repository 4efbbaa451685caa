// Open, close and save, and the restore of a pane's remembered file at start.

#include "ui/main_window/pane_files.h"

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
#include "ui/main_window/pane.h"
#include "ui/main_window/pane_scroll.h"
#include "ui/main_window/picture_admission.h"
#include "ui/main_window/recent_files.h"
#include "ui/main_window/settings_file.h"
#include "document/picture_memory.h"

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

PaneFiles::PaneFiles(Pane& pane, QWidget* window, Prompts& prompts, const SettingsFile& settings,
                     PicturesMemory& memory)
    : pane_(pane), window_(window), prompts_(prompts), settings_(settings), memory_(memory)
{}

void PaneFiles::rememberFileName() const
{
    settings_.write(pane_.settingsSection(), kFileNameKey, pane_.fileName());
}

std::optional<Picture> PaneFiles::readPicture(const std::string& fileName, int page)
{
    Picture picture;
    std::optional<std::string> refusal;
    try {
        namingFileOnFailure(fileName, [&] {
            try {
                openAdmitted(picture, fileName, page, [this](const PictureShape& shape) {
                    admitPicture(shape, memory_.freeFor(pane_.number()), prompts_, window_);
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

void PaneFiles::showLoadedPicture(Picture picture)
{
    pane_.replacePicture([&picture](Picture& shown) { shown = std::move(picture); });
    const std::optional<PaneDepth::SideFileTrouble> trouble = pane_.depth().fileLoaded(pane_.fileName());
    pane_.showCaption(pane_.captionWithFile());
    // The picture is shown all the same; only the side file is left unread.
    if (trouble)
        prompts_.showMessage(window_, sideFileTroubleText(trouble->path, trouble->reading));
}

// The picture stays as it was when the file cannot be loaded or is declined.
void PaneFiles::loadFile()
{
    if (std::optional<Picture> picture = readPicture(pane_.fileName(), 0))
        showLoadedPicture(std::move(*picture));
}

void PaneFiles::showPage(int page)
{
    if (page < 0 || page >= pane_.pageCount() || page == pane_.page() || !settleChanges())
        return;
    HourglassCursor hourglass;
    std::optional<Picture> picture = readPicture(pane_.fileName(), page);
    if (!picture)
        return;
    pane_.scroll().moveToTopLeft();
    pane_.replacePicture([&picture](Picture& shown) { shown = std::move(*picture); });
    pane_.showMarks();
}

bool PaneFiles::settleChanges()
{
    if (!pane_.changedSinceSaved())
        return true;
    const QString question = uiText("Сохранить изменения в файле %1?").arg(QString::fromStdString(pane_.fileName()));
    switch (prompts_.askYesNoCancel(window_, question)) {
        case Prompts::Answer::Yes:
            save();
            return !pane_.changedSinceSaved();
        case Prompts::Answer::No:
            return true;
        case Prompts::Answer::Cancel:
            break;
    }
    return false;
}

void PaneFiles::open()
{
    const std::optional<QString> chosen = prompts_.chooseFileToOpen(window_, dialogRequestFor(pane_.fileName(), false));
    if (!chosen)
        return;
    openFile(chosen->toStdString());
}

void PaneFiles::openFile(const std::string& fileName)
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
    pane_.setFileName(fileName);
    // Whichever way a file comes in, it shows from its top-left corner at natural size: the zoom
    // belonged to the picture it replaces. Only the view restore at start brings a zoom back. The
    // caption loses its zoom mark even if the file then fails to load.
    pane_.image()->setZoom(1.0);
    pane_.scroll().moveToTopLeft();
    pane_.showMarks();
    if (failure)
        std::rethrow_exception(failure);
    showLoadedPicture(std::move(*picture));
    rememberFileName();
    RecentFiles(settings_).add(pane_.fileName());
}

void PaneFiles::close()
{
    if (!settleChanges())
        return;
    pane_.replacePicture([](Picture& picture) { picture.clear(); });
    pane_.depth().fileLoaded({});
    // The zoom belonged to the picture: an empty pane shows none in its caption.
    pane_.image()->setZoom(1.0);
    pane_.showCaption(pane_.captionWithoutFile());
    pane_.scroll().moveToTopLeft();
    pane_.setFileName({});
    rememberFileName();
}

void PaneFiles::save()
{
    const std::optional<QString> chosen = prompts_.chooseFileToSave(window_, dialogRequestFor(pane_.fileName(), true));
    if (!chosen)
        return;
    // The picture is always written under the extension of the pane's previous file, whatever
    // the chosen name says.
    const std::string confirmed = chosen->toStdString();
    const std::string finalName = withExtension(confirmed, fileExtension(pane_.fileName()));
    // The dialog asked about the confirmed name only; a different file of the final name is
    // not replaced without asking.
    if (finalName != confirmed && isExistingFile(finalName) &&
        !prompts_.confirm(window_,
                          uiText("Файл %1 уже существует. Заменить его?").arg(QString::fromStdString(finalName))))
        return;
    HourglassCursor hourglass;
    pane_.setFileName(finalName);
    // An unedited picture is written as the bytes it was read from: all of them.
    pane_.image()->finishReading();
    namingFileOnFailure(pane_.fileName(), [this] { pane_.document().save(pane_.fileName()); });
    pane_.depth().saved(pane_.fileName());
    pane_.showCaption(pane_.captionWithFile());
    rememberFileName();
}

void PaneFiles::takeRememberedFileName()
{
    pane_.setFileName(trimmedCopy(settings_.read(pane_.settingsSection(), kFileNameKey, "")));
    rememberFileName();
}

void PaneFiles::showEmpty()
{
    pane_.replacePicture([](Picture& picture) { picture.clear(); });
    pane_.depth().fileLoaded({});
    // The zoom belonged to the picture: an empty pane shows none in its caption.
    pane_.image()->setZoom(1.0);
    pane_.showCaption(pane_.captionWithoutFile());
}

} // namespace zorvik
