// Any bytes given to the JPEG loader and decoder end in a picture or in EJPEG/EOutOfMemory, never in
// a crash or a call to exit().

#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture_errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zorvik::JpegImage image;
    try {
        image.loadFromMemory(data, size);
        // Large pictures are legitimate but make the fuzzer slow without finding more.
        if (static_cast<long long>(image.width()) * image.height() <= 4 << 20)
            image.decodedRaster();
    } catch (const zorvik::EJPEG&) {
    } catch (const zorvik::EOutOfMemory&) {
    }
    return 0;
}
