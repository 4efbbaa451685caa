#pragma once
// A picture kept as its file's compressed bytes, whose rows decode when first needed: on the
// window's thread while drawing, or on a worker for a large one. Its bytes may still be on their
// way from the file when it is opened; the worker hands them over once it has read them.

#include "core/picture_shape.h"
#include "core/pixel_buffer.h"
#include "core/raster.h"
#include "core/row_source.h"

#include <exception>
#include <memory>

namespace zorvik {

class IncomingFile;

class EncodedPicture {
public:
    virtual ~EncodedPicture() = default;
    // A picture of its own with the same bytes and what has been decoded of them, for a copy of
    // the picture that holds this one.
    virtual std::unique_ptr<EncodedPicture> clone() const = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool empty() const = 0;
    // The raster the rows decode into.
    virtual PictureShape shape() const = 0;
    // The file stops before the picture's end, or decoding left out part of what it holds.
    virtual bool incomplete() const = 0;

    virtual bool decoded() const = 0;
    virtual bool decodeFailed() const = 0;
    // For painting: the decoded picture, decoded now if need be, or nullptr once decoding has
    // failed. Only the call that meets the failure throws.
    virtual const Raster* decodedRaster() = 0;

    // The file whose bytes are still to be read by the worker that decodes the picture; until it
    // hands them over with keepBytes the picture can be neither decoded nor saved here.
    virtual bool bytesPending() const = 0;
    virtual const std::shared_ptr<IncomingFile>& incomingFile() const = 0;
    virtual void keepBytes(PixelBuffer bytes, bool incomplete) = 0;
    // The outcome of decoding elsewhere, taken as if the picture had decoded itself.
    virtual void keepDecoded(Raster&& raster, bool scansLeftOut) = 0;
    virtual void keepDecodeFailure(std::exception_ptr failure) = 0;

    // The rows for a worker to decode: from the file still being read when the bytes are pending,
    // otherwise from the bytes in memory, which the source shares so that they outlive any change
    // of the picture meanwhile.
    virtual RowSource rowsToDecode() const = 0;

protected:
    EncodedPicture() = default;
    EncodedPicture(const EncodedPicture&) = default;
    EncodedPicture& operator=(const EncodedPicture&) = default;
    EncodedPicture(EncodedPicture&&) = default;
    EncodedPicture& operator=(EncodedPicture&&) = default;
};

} // namespace zorvik
