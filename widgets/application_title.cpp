/*
 * Cuts the executable's file name down to a title.
 */
#include "widgets/application_title.h"

#include "os/executable_path.h"

namespace zorvik {

QString applicationTitleFor(const QString& executableFileName)
{
    const QString stem = executableFileName.section(QLatin1Char('.'), 0, 0);
    // An empty name, or one such as ".zorvik", ends here with an empty title.
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitleFor(QString::fromStdString(executableFileName()));
}

} // namespace zorvik
