#include "document/background_rows.h"

#include "document/picture.h"

namespace zorvik {

std::optional<RowSource> rowsForTheBackground(const Picture& picture, long long pixelsWorthIt)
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
    if (!encoded->bytesPending() && static_cast<long long>(encoded->width()) * encoded->height() <= pixelsWorthIt)
        return std::nullopt;
    return encoded->rowsToDecode();
}

} // namespace zorvik
