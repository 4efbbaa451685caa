// Any bytes given to the BMP reader either give a raster or InvalidPictureError/OutOfMemoryError; a raster
// that came out must also survive conversion and writing.

#include "formats/bmp/bmp_layout.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "core/byte_source.h"
#include "core/picture_errors.h"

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
    } catch (const zorvik::InvalidPictureError&) {
    } catch (const zorvik::OutOfMemoryError&) {
    }
    return 0;
}
