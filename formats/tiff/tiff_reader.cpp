/*
 * Opens a decoder on one page of a TIFF held in memory and hands out its header, its rows in
 * bands, or one whole raster. Both ways of reading pixels ask the decoder about a cut file only
 * after the rows are read. Each call given the file's bytes opens its own decoder.
 */
#include "formats/tiff/tiff_reader.h"

#include "core/bands_in_view_first.h"
#include "formats/tiff/tiff_page_decoder.h"

namespace zorvik {

TiffPageHeader readTiffHeader(std::span<const std::uint8_t> file, int page)
{
    return TiffPageDecoder(file, page).header();
}

bool decodeTiffRows(std::span<const std::uint8_t> file, int page, RowSink& sink)
{
    TiffPageDecoder decoder(file, page);
    const TiffPageHeader& header = decoder.header();
    const bool sent = sendBands(header.width, header.height, header.format, header.anyOrder, sink,
                                [&decoder](int first, int count, std::uint8_t* out, std::size_t stride) {
                                    decoder.readRows(first, count, out, stride);
                                });
    // After a stop the end is not checked, as rows may remain unread by request.
    if (sent && decoder.checkEnd())
        sink.pictureLeftIncomplete();
    return sent;
}

Raster readTiffAsStored(std::span<const std::uint8_t> file, int page, bool* incomplete)
{
    TiffPageDecoder decoder(file, page);
    return readWholePage(decoder, incomplete);
}

Raster readWholePage(TiffPageDecoder& decoder, bool* incomplete)
{
    const TiffPageHeader& header = decoder.header();
    Raster raster(header.width, header.height, header.format);
    if (!header.palette.empty())
        raster.setPalette(header.palette);
    // One call covers rows 0 to height - 1, written at the raster's own stride.
    decoder.readRows(0, header.height, raster.scanLine(0), raster.stride());
    const bool cut = decoder.checkEnd();
    if (incomplete)
        *incomplete = cut;
    return raster;
}

} // namespace zorvik
