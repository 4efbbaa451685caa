#pragma once
// Telling a picture file's format by its first bytes rather than by its name.

#include <string>

namespace zorvik {

enum FileKind : int {
    fkUnknown = 0,  // nothing recognised, or the file could not be read
    fkBmp = 1,
    fkTiff = 2,
    fkJpeg = 3,     // only a JPEG whose first segment is JFIF; an Exif-first JPEG is fkUnknown
    fkPng = 4,
    fkDcx = 5,
    fkPcx = 6,
    fkMetafile = 7, // placeable or enhanced metafile
};

// The kind of the file by its first 11 bytes; fkUnknown for a blank name, a missing file, a
// directory or a file shorter than 11 bytes. Surrounding spaces of the name are ignored.
FileKind DetectFileKind(const std::string& fileName);

} // namespace zorvik
