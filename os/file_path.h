#pragma once
// Taking a path apart. "/" is the only delimiter; there are no drives.

#include <string>

namespace zorvik {

// The part after the last "/", or the whole path when it has none.
std::string fileNamePart(const std::string& path);

// The part up to and including the last "/", or "" when the path has none.
std::string directoryPart(const std::string& path);

// The file name's extension: from its last "." to the end, dot included; "" when it has none.
std::string fileExtension(const std::string& path);

// True for an existing regular file (a link is followed); false for a directory, a missing name
// and an empty one.
bool isExistingFile(const std::string& path);

// The path made absolute against the current directory, links and "." left as they are; an absolute
// path or an empty one is returned unchanged. Whatever it names, it never reads as an option.
std::string absolutePath(const std::string& path);

// The path with its file name's extension (from the last "." of the file name) replaced by
// `extension`; a file name without a dot gets `extension` appended. An empty extension removes it.
std::string withExtension(const std::string& path, const std::string& extension);

} // namespace zorvik
