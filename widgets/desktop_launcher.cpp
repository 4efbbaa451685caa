#include "widgets/desktop_launcher.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace zorvik {

namespace {

// The launch messages come ready-made from the Qt-free layer, in Russian; in another interface
// language their fixed parts are put into it, leaving the program or document name as it is.
QString inInterfaceLanguage(const std::string& text)
{
    const QString message = QString::fromStdString(text);
    if (uiLanguage() == UiLanguage::Russian)
        return message;
    static const QRegularExpression startFailure(QStringLiteral("^ОШИБКА ЗАПУСКА : (.*)  \\(КодОшибки=(-?\\d+)\\)$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression openFailure(QStringLiteral("^Ошибка при открытии документа : (.*)$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = startFailure.match(message); match.hasMatch())
        return uiText("ОШИБКА ЗАПУСКА : %1  (КодОшибки=%2)").arg(match.captured(1), match.captured(2));
    if (const auto match = openFailure.match(message); match.hasMatch())
        return uiText("Ошибка при открытии документа : %1").arg(match.captured(1));
    return message;
}

} // namespace

void DesktopLauncher::showMessage(const std::string& text)
{
    prompts_.showMessage(owner_, inInterfaceLanguage(text));
}

void DesktopLauncher::showErrorDialog(const std::string& text)
{
    prompts_.showErrorDialog(owner_, inInterfaceLanguage(text));
}

void DesktopLauncher::beep()
{
    QApplication::beep();
}

int DesktopLauncher::openDocument(const std::string& document, std::uint16_t)
{
    const QString text = QString::fromStdString(document);
    QUrl url;
    if (!text.isEmpty() && QFileInfo::exists(text)) {
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    } else {
        url = QUrl(text);
        // Without a scheme the text can only have meant a file, and there is none of that name.
        if (!url.isValid() || url.scheme().isEmpty())
            return kShellFileNotFound;
    }
    return QDesktopServices::openUrl(url) ? kShellStarted : kShellNoAssociation;
}

} // namespace zorvik
