#pragma once
// Telling a picture file's format by its first bytes on disk rather than by its name.

#include "formats/picture_formats.h"

#include <string>

namespace zorvik {

// The row whose signature (see formatForSignature) the file's first 11 bytes show; nullptr for a
// blank name, a missing file, a directory, a file shorter than 11 bytes or one of no known
// signature. Surrounding spaces of the name are ignored. The file is only read.
const PictureFormat* formatForFileSignature(const std::string& fileName);

} // namespace zorvik
