// Any bytes given to the BMP reader either give a raster or EInvalidGraphic/EOutOfMemory; a raster
// that came out must also survive conversion and writing.

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/bmp_writer.h"
#include "platform/graphics/picture_errors.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        zorvik::Raster raster = zorvik::readBmp(data, size);
        // A few bytes of RLE may rightly describe a picture of gigabytes; writing or converting
        // that only makes the fuzzer slow.
        if (raster.byteSize() <= std::size_t{16} << 20) {
            std::ostringstream out;
            zorvik::writeBmp(raster, out);
            raster.setPixelFormat(zorvik::PixelFormat::Bits24);
        }
    } catch (const zorvik::EInvalidGraphic&) {
    } catch (const zorvik::EOutOfMemory&) {
    }
    return 0;
}
