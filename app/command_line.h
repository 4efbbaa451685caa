#pragma once

#include <QStringList>

namespace zorvik {

// The picture files named on the command line (arguments after the program's own name), as
// absolute paths so that another process can open them; "file:" links are taken as their files.
// The toolkit's own options have already been taken out by the application object.
QStringList fileNamesFromCommandLine(const QStringList& arguments);

} // namespace zorvik
