#pragma once
// Finding out, before the settings file is written, whether its location takes writes at all:
// on a read-only medium the program runs without a settings file and without complaint.

#include <string>

namespace zorvik {

// True when a new, empty file could be created in the directory of `path` (surrounding spaces of
// the path ignored). The probe file "~!789.~~~", or a numbered variant of it when that name is
// taken, is created and deleted at once; nothing that was there before is touched.
bool isLocationWritable(const std::string& path);

// `path` itself when nothing but possibly a directory has that name; otherwise the first of
// "<dir>/<base>-1<.ext>", "-2", ... up to "-999998" that is free; `path` again when all are taken.
std::string uniqueFileName(const std::string& path);

} // namespace zorvik
