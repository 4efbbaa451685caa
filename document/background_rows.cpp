#include "document/background_rows.h"

#include "document/picture.h"
#include "formats/read_at_once.h"

namespace zorvik {

std::optional<RowSource> rowsForTheBackground(const Picture& picture)
{
    if (picture.pendingRows()) {
        if (picture.rowsFailure())
            return std::nullopt;
        return *picture.pendingRows();
    }
    const EncodedPicture* encoded = picture.encoded();
    if (!encoded || encoded->empty() || encoded->decoded() || encoded->decodeFailed())
        return std::nullopt;
    // A file still to be read is read by the worker, whatever the picture's size.
    if (!encoded->bytesPending() && ReadAtOnce::pictureIsSmall(encoded->width(), encoded->height()))
        return std::nullopt;
    return encoded->rowsToDecode();
}

} // namespace zorvik
