// Any bytes given to the TIFF writer as the file a page came from either give a new file or
// InvalidPictureError/OutOfMemoryError. The page goes first, in the middle or last, so that copying sees
// every page of the input.

#include "core/picture_errors.h"
#include "formats/tiff/tiff_writer.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the page's place and kind; the rest is the original file.
    const int pageIndex = data[0] % 3;
    const auto format = (data[0] & 0x80) ? zorvik::PixelFormat::Bits1 : zorvik::PixelFormat::Bits24;
    const zorvik::Raster page(9, 5, format);
    try {
        std::ostringstream out;
        zorvik::writeTiff(page, {}, {data + 1, size - 1}, pageIndex, out);
    } catch (const zorvik::InvalidPictureError&) {
    } catch (const zorvik::OutOfMemoryError&) {
    }
    return 0;
}
