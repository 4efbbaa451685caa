#pragma once
// Questions about a directory entry that are answered by trying rather than by permission bits,
// which do not tell the whole story (read-only mounts, root, access control lists).

#include <string>

namespace zorvik {

// True when something other than a directory has that name; a link that leads nowhere counts, so
// that nothing is ever created through it.
bool isExistingNonDirectory(const std::string& path);

// Creates `path` as a new, empty file and deletes it again at once. True when the creation
// succeeded. An entry that already had that name is never opened, changed or deleted.
bool tryCreateAndDeleteFile(const std::string& path);

} // namespace zorvik
