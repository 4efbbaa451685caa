/*
 * Turns each outcome of replaceFile into a plain return or an exception, so a caller that gets
 * control back knows the target was replaced.
 */
#include "core/write_file_atomically.h"

#include "core/picture_errors.h"
#include "os/atomic_file.h"

namespace zorvik {

void writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    switch (replaceFile(path, write)) {
    case ReplaceOutcome::Replaced:
        return;
    case ReplaceOutcome::WriteFailed:
        throw Exception(kStreamWriteError);
    case ReplaceOutcome::ForeignLink:
        throw FileOpenError("Cannot create file " + path +
                            ": it is another user's link in a shared directory, which is not followed");
    case ReplaceOutcome::CannotCreate:
        // Goes on to the general error below the switch.
        break;
    }
    throw FileOpenError("Cannot create file " + path);
}

} // namespace zorvik
