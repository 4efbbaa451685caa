/*
 * Feeds the rows of an opened BMP to a sink band by band, and packages that as a row source.
 */
#include "formats/bmp/bmp_in_bands.h"

#include "core/bands_in_view_first.h"

namespace zorvik {

bool readBmpInBands(BmpBands& bands, RowSink& sink)
{
    return sendBands(bands.width(), bands.height(), bands.format(), true, sink,
                     [&bands](int first, int count, std::uint8_t* out, std::size_t stride) {
                         bands.readRows(first, count, out, stride);
                     });
}

RowSource rowsOfBmpFile(std::shared_ptr<BmpBands> bands)
{
    // The shape is copied out first, because the lambda below takes the bands over and empties the
    // pointer.
    RowSource rows{{bands->width(), bands->height(), bands->format(), bands->palette()}, {}, {}, {}};
    rows.send = [bands = std::move(bands)](RowSink& sink) { readBmpInBands(*bands, sink); };
    return rows;
}

} // namespace zorvik
