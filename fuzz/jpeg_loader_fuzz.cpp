// Any bytes given to the JPEG loader and decoder end in a picture or in JpegError/OutOfMemoryError, never in
// a crash or a call to exit().

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_image.h"
#include "core/picture_errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every declared size is tried; the decoding budget, raster and libjpeg's memory together,
    // refuses what would not fit before any work and keeps each run short.
    constexpr std::size_t budget = std::size_t{32} << 20;
    zorvik::JpegImage image;
    try {
        image.loadFromMemory(data, size);
    } catch (const zorvik::JpegError&) {
    } catch (const zorvik::OutOfMemoryError&) {
    }
    try {
        zorvik::decodeJpeg(data, size, budget);
    } catch (const zorvik::JpegError&) {
    } catch (const zorvik::OutOfMemoryError&) {
    }
    return 0;
}
