#include "formats/tiff/tiff_page_encoder.h"

#include "formats/tiff/tiff_pixel_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {

namespace {

// Strips of about this many bytes before compression: small enough for a reader to fetch the
// rows it shows, large enough that per-strip costs do not matter.
constexpr std::uint64_t stripBytes = 64 * 1024;

bool isResolution(float value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

void writeTiffPage(TiffOutputFile& file, const Raster& page, const TiffPageFacts& facts, bool numbered,
                   std::uint16_t number, std::uint16_t count)
{
    TIFF* tiff = file.tiff();
    const TiffPixelLayout layout = tiffLayoutFor(page);
    const std::uint64_t rowBytes = layout.rowBytes(page.width());
    const auto rowsPerStrip =
        static_cast<std::uint32_t>(std::clamp<std::uint64_t>(stripBytes / rowBytes, 1, page.height()));

    bool set = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(page.width())) &&
               TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.height())) &&
               TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bitsPerSample) &&
               TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samplesPerPixel) &&
               TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric) &&
               TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
               TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
               TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression) &&
               TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    if (set && layout.horizontalPredictor)
        set = TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (set && !layout.colorMap.empty()) {
        std::vector<std::uint16_t> map = layout.colorMap;
        const std::size_t n = map.size() / 3;
        set = TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    if (set && isResolution(facts.xResolution) && isResolution(facts.yResolution))
        set = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, facts.xResolution) &&
              TIFFSetField(tiff, TIFFTAG_YRESOLUTION, facts.yResolution);
    // libtiff refuses a unit it does not know; without the tag, readers take inches.
    if (set && facts.resolutionUnit >= RESUNIT_NONE && facts.resolutionUnit <= RESUNIT_CENTIMETER)
        set = TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, facts.resolutionUnit);
    if (set && numbered)
        set = TIFFSetField(tiff, TIFFTAG_PAGENUMBER, number, count);
    if (!set)
        file.fail();

    // A whole strip per call: only then does libtiff compress Deflate with libdeflate; given a row
    // at a time it falls back to the slower zlib.
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(rowBytes * rowsPerStrip));
    const std::uint32_t strips = TIFFNumberOfStrips(tiff);
    for (std::uint32_t index = 0; index < strips; ++index) {
        const std::int64_t top = std::int64_t{index} * rowsPerStrip;
        const auto rows = static_cast<int>(std::min<std::int64_t>(page.height() - top, rowsPerStrip));
        for (int y = 0; y < rows; ++y)
            storeTiffRow(page, static_cast<int>(top) + y, layout,
                         strip.data() + static_cast<std::size_t>(y) * rowBytes);
        if (TIFFWriteEncodedStrip(tiff, index, strip.data(),
                                  static_cast<tmsize_t>(rowBytes * static_cast<std::uint64_t>(rows))) < 0)
            file.fail();
    }
    if (!TIFFWriteDirectory(tiff))
        file.fail();
}

} // namespace zorvik
