#pragma once
// What a path leads to on disk (links followed), and where a relative path leads from here.

#include <string>

namespace zorvik {

// 0 when the path leads to an existing entry of any kind; otherwise the errno of the lookup
// (ENOENT, ENOTDIR, EACCES, ELOOP, ...).
int pathLookupError(const std::string& path);

// True for an existing directory.
bool isDirectory(const std::string& path);

// A relative path put after this process's current directory; an absolute or empty path, or any
// path when the current directory cannot be read, comes back unchanged.
std::string absoluteFromHere(const std::string& path);

} // namespace zorvik
