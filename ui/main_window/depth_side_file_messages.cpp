/*
 * Builds the sentences about a picture's side file of depth picks: why reading it failed, how
 * writing it ended, and the comment line that goes into it. The functions keep no state and show
 * nothing themselves; the caller passes the text on. Paths arrive as std::string and become
 * QString before they are put into the wording.
 */
#include "ui/main_window/depth_side_file_messages.h"

#include "os/file_path.h"
#include "widgets/ui_language.h"

namespace zorvik {
namespace {

// Gives a phrase, not a sentence: sideFileTroubleText puts it after a colon. None yields an empty
// string.
QString problemText(DepthSideFileProblem problem)
{
    switch (problem) {
        case DepthSideFileProblem::NotTwoNumbers:
            return uiText("нужны два числа: строка и глубина");
        case DepthSideFileProblem::RowTwice:
            return uiText("эта строка картинки уже была");
        case DepthSideFileProblem::OrderBroken:
            return uiText("глубина нарушает порядок");
        case DepthSideFileProblem::FewerThanTwoPicks:
            return uiText("в нём меньше двух точек");
        case DepthSideFileProblem::Unreadable:
            return uiText("его не удаётся прочитать");
        case DepthSideFileProblem::None:
            break;
    }
    return {};
}

} // namespace

QString sideFileTroubleText(const std::string& path, const DepthSideFileReading& reading)
{
    const QString name = QString::fromStdString(path);
    // Line numbers count from 1 here, so 0 means the problem belongs to no single line, and the
    // shorter sentence is used.
    if (reading.line > 0)
        return uiText("Файл привязки «%1» повреждён, строка %2: %3; привязка не прочитана.")
            .arg(name)
            .arg(reading.line)
            .arg(problemText(reading.problem));
    // Both values go in at one pass, so a "%2" inside the file name stays as it is.
    return uiText("Файл привязки «%1» повреждён: %2; привязка не прочитана.").arg(name, problemText(reading.problem));
}

QString sideFileWrittenText(const std::string& path, ReplaceOutcome outcome)
{
    const QString name = QString::fromStdString(path);
    switch (outcome) {
        case ReplaceOutcome::Replaced:
            return uiText("Привязка сохранена в файл «%1».").arg(name);
        case ReplaceOutcome::CannotCreate:
            return uiText("Не удалось записать файл «%1»: папки нет или в неё нельзя писать. Ничего не изменено.")
                .arg(name);
        case ReplaceOutcome::WriteFailed:
            return uiText("Не удалось записать файл «%1»: ошибка записи (нет места на диске?). Ничего не изменено.")
                .arg(name);
        case ReplaceOutcome::ForeignLink:
            return uiText("Файл «%1» — ссылка другого пользователя в общей папке; он не записан.").arg(name);
    }
    // Reached only by a value outside the cases above; the text is then empty.
    return {};
}

QString sideFileComment(const std::string& pictureFile)
{
    return uiText("Привязка глубин к картинке «%1»: строка (от 0 сверху) и глубина, м.")
        .arg(QString::fromStdString(fileNamePart(pictureFile)));
}

} // namespace zorvik
