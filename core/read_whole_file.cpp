/*
 * Opens the path as an IncomingFile and returns the bytes taken from it.
 */
#include "core/read_whole_file.h"

#include "core/incoming_file.h"

namespace zorvik {

PixelBuffer readWholeFile(const std::string& path)
{
    IncomingFile file(path);
    return file.takeBytes();
}

} // namespace zorvik
