/*
 * Appends one raster to an open TIFF file as a page of its own. The pixel layout chosen for the
 * raster decides the tags and how each row is packed; tags go in first, then the rows from top to
 * bottom, then the directory that completes the page. Any libtiff failure leaves through
 * file.failWriting(), which throws.
 */
#include "platform/graphics/tiff_page_encoder.h"

#include "platform/graphics/tiff_pixel_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {

namespace {

// Strips of about this many bytes before compression: small enough for a reader to fetch the
// rows it shows, large enough that per-strip costs do not matter.
constexpr std::uint64_t stripBytes = 64 * 1024;

bool isResolution(float value) { return std::isfinite(value) && value > 0; }

} // namespace

void writeTiffPage(TiffMemoryFile& file, const Raster& page, const TiffPageFacts& facts, bool numbered,
                   std::uint16_t number, std::uint16_t count)
{
    TIFF* tiff = file.tiff();
    const TiffPixelLayout layout = tiffLayoutFor(page);
    const std::uint64_t rowBytes = layout.rowBytes(page.width());
    // Rows of 300 bytes give 65536 / 300 = 218 per strip, or 100 if the page has only 100 rows; a
    // row over 64 KB gets a strip to itself. The page must not be empty, since the division and
    // the clamp need a nonzero row size and height.
    const auto rowsPerStrip = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(stripBytes / rowBytes, 1, page.height()));

    bool set = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(page.width())) &&
               TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.height())) &&
               TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bitsPerSample) &&
               TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samplesPerPixel) &&
               TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric) &&
               TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
               TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
               TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression) &&
               TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // The predictor tag belongs to the compression codec, so libtiff accepts it only after the
    // compression has been set.
    if (set && layout.horizontalPredictor)
        set = TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (set && !layout.colorMap.empty()) {
        std::vector<std::uint16_t> map = layout.colorMap;
        // The map holds three equal runs, one per colour channel: 768 values give n = 256 and runs
        // starting at 0, 256 and 512.
        const std::size_t n = map.size() / 3;
        set = TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    // Both values must be finite and positive, otherwise all three resolution tags are left out.
    if (set && isResolution(facts.xResolution) && isResolution(facts.yResolution))
        set = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, facts.xResolution) &&
              TIFFSetField(tiff, TIFFTAG_YRESOLUTION, facts.yResolution) &&
              TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, facts.resolutionUnit);
    if (set && numbered)
        set = TIFFSetField(tiff, TIFFTAG_PAGENUMBER, number, count);
    if (!set)
        file.failWriting();

    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (int y = 0; y < page.height(); ++y) {
        storeTiffRow(page, y, layout, row.data());
        if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            file.failWriting();
    }
    // Completes this page and leaves the handle ready for the tags of another.
    if (!TIFFWriteDirectory(tiff))
        file.failWriting();
}

} // namespace zorvik
