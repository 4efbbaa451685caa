#include "document/background_rows.h"

#include "core/incoming_file.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "formats/jpeg/jpeg_truncation.h"
#include "document/picture.h"

namespace zorvik {

std::optional<RowSource> rowsForTheBackground(const Picture& picture, long long pixelsWorthIt)
{
    if (picture.pendingRows()) {
        if (picture.rowsFailure())
            return std::nullopt;
        return *picture.pendingRows();
    }
    const JpegImage* jpeg = picture.jpeg();
    if (!jpeg || jpeg->empty() || jpeg->decoded() || jpeg->decodeFailed())
        return std::nullopt;
    RowSource rows{{jpeg->width(), jpeg->height(), jpeg->isGrayscale() ? PixelFormat::Bits8 : PixelFormat::Bits24, {}},
                   {}, {}, {}};
    // A file still to be read is read by the worker, whatever the picture's size.
    if (jpeg->bytesPending()) {
        rows.file = jpeg->incomingFile();
        rows.send = [file = rows.file](RowSink& sink) { decodeJpegInBands(*file, sink); };
        rows.stopsShort = [](const IncomingFile& file) { return endsBeforeEndOfImage(file.data(), file.size()); };
        return rows;
    }
    if (static_cast<long long>(jpeg->width()) * jpeg->height() <= pixelsWorthIt)
        return std::nullopt;
    // The worker shares the bytes: they stay while it reads them, whatever becomes of the picture.
    rows.send = [bytes = jpeg->sharedBytes()](RowSink& sink) { decodeJpegInBands(bytes->data(), bytes->size(), sink); };
    return rows;
}

} // namespace zorvik
