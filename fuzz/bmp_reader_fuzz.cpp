// Any bytes given to the BMP reader either give a raster or EInvalidGraphic/EOutOfMemory; a raster
// that came out must also survive conversion and writing.

#include "platform/graphics/bmp_layout.h"
#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/bmp_writer.h"
#include "platform/graphics/byte_source.h"
#include "platform/graphics/picture_errors.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        // A few bytes of RLE may rightly describe a picture of gigabytes, and the reader fills every
        // pixel of it: legitimate, but it only makes the fuzzer slow. The declared size decides.
        zorvik::MemorySource header(data, size);
        const zorvik::BmpLayout layout = zorvik::readBmpLayout(header);
        if (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) > (4u << 20))
            return 0;
        zorvik::Raster raster = zorvik::readBmp(data, size);
        std::ostringstream out;
        zorvik::writeBmp(raster, out);
        raster.setPixelFormat(zorvik::PixelFormat::Bits24);
    } catch (const zorvik::EInvalidGraphic&) {
    } catch (const zorvik::EOutOfMemory&) {
    }
    return 0;
}
