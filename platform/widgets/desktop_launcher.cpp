/*
 * Carries out messages, error dialogs, the beep and the opening of documents through Qt and the
 * prompts object; texts arrive as UTF-8 and are converted on the way.
 */
#include "platform/widgets/desktop_launcher.h"

#include "platform/widgets/prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zorvik {

void DesktopLauncher::showMessage(const std::string& text)
{
    prompts_.showMessage(owner_, QString::fromStdString(text));
}

void DesktopLauncher::showErrorDialog(const std::string& text)
{
    prompts_.showErrorDialog(owner_, QString::fromStdString(text));
}

void DesktopLauncher::beep()
{
    QApplication::beep();
}

// A file that exists wins over reading the text as a URL, so a file named "mailto:x" opens as a
// file. The second argument is ignored.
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
    // Whatever made openUrl refuse, the caller gets kShellNoAssociation.
    return QDesktopServices::openUrl(url) ? kShellStarted : kShellNoAssociation;
}

} // namespace zorvik
