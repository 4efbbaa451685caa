#include "platform/graphics/read_whole_file.h"

#include "platform/graphics/byte_source.h"
#include "platform/graphics/picture_errors.h"
#include "platform/graphics/raster.h"

namespace zorvik {

PixelBuffer readWholeFile(const std::string& path)
{
    FileSource file(path);
    if (file.size() > Raster::maxBytes())
        throw EOutOfMemory("Out of memory: the file " + path + " is too large to load");
    PixelBuffer bytes(static_cast<std::size_t>(file.size()));
    file.read(0, {bytes.data(), bytes.size()});
    return bytes;
}

} // namespace zorvik
