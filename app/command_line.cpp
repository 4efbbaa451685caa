/*
 * Builds the list of files in one pass over the arguments, keeping their order and any duplicates.
 */
#include "app/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zorvik {

QStringList fileNamesFromCommandLine(const QStringList& arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty())
            continue;
        const QString path = argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
        if (!path.isEmpty())
            files << QFileInfo(QDir::current(), path).absoluteFilePath();
    }
    return files;
}

} // namespace zorvik
