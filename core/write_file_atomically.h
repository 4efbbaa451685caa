#pragma once
// Writing a picture file without ever leaving a half-written file behind.

#include <functional>
#include <ostream>
#include <string>

namespace zorvik {

// Lets write() fill a temporary file beside the target, then flushes it to disk and renames it over
// the target. On any failure the temporary file is removed and the target keeps its old content.
// A replaced file keeps its permission bits; a symbolic link is followed, so the file it names is
// replaced and the link stays. Throws FileOpenError("Cannot create file %s") when the file cannot be
// created or replaced (no such directory, no write permission, a read-only target),
// Exception("Stream write error") when writing fails (a full disk), and whatever write() throws.
void writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace zorvik
