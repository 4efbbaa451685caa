/*
 * Returns a file's bytes, taken from an IncomingFile local to the call.
 */
#include "platform/graphics/read_whole_file.h"

#include "platform/graphics/incoming_file.h"

namespace zorvik {

PixelBuffer readWholeFile(const std::string& path)
{
    IncomingFile file(path);
    return file.takeBytes();
}

} // namespace zorvik
