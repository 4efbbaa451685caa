#pragma once
// Reading TIFF files through libtiff, each page at its own depth: bilevel pages at one bit per
// pixel, grey and palette pages at eight bits, every other kind (RGB at 8 or 16 bits, CMYK,
// YCbCr, with or without alpha) as 24-bit colour over white.

#include "core/raster.h"
#include "core/row_sink.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zorvik {

struct TiffPageHeader {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bits24;
    // Empty for a raster that keeps its own grey ramp.
    std::vector<PaletteEntry> palette;
    int pageCount = 1;
    float xResolution = 0;
    float yResolution = 0;
    std::uint16_t resolutionUnit = 2;
    // Whether the page's strips or tiles can be read in any order: there are several of them.
    bool anyOrder = false;
    // The orientation tag (1 to 8): 1 stores the rows as they are shown, top row first.
    int orientation = 1;
};

// Reads page `page` (from 0) of the file's header. Throws InvalidPictureError for a damaged file, a
// page that is not there or a kind of page that cannot be shown, and OutOfMemoryError when the page
// would not fit in memory.
TiffPageHeader readTiffHeader(std::span<const std::uint8_t> file, int page);

// Sends the page's rows as they are stored, the rows the sink wants first where the strips or
// tiles allow it. Returns false when the sink asked to stop; throws InvalidPictureError for damaged data.
// A file that ends inside the page's strips or tiles sends what their bytes give and blank rows
// after them, and tells the sink the picture is incomplete; it is refused when no row decodes.
bool decodeTiffRows(std::span<const std::uint8_t> file, int page, RowSink& sink);

// The whole page as stored, before its orientation is applied; `incomplete`, when given, tells
// whether the file ended inside the page's strips or tiles.
Raster readTiffAsStored(std::span<const std::uint8_t> file, int page, bool* incomplete = nullptr);

class TiffPageDecoder;
// The same from a decoder already open on the page.
Raster readWholePage(TiffPageDecoder& decoder, bool* incomplete = nullptr);

} // namespace zorvik
