#include "formats/jpeg/jpeg_image.h"

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_encoder.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "formats/jpeg/jpeg_truncation.h"
#include "core/incoming_file.h"
#include "core/picture_errors.h"
#include "core/read_whole_file.h"
#include "formats/read_at_once.h"
#include "os/atomic_file.h"

#include <cstring>
#include <utility>

namespace zorvik {

namespace {

// Where a large file's header is looked for; headers with big embedded thumbnails or profiles may
// end beyond it, and such a file is read at once.
constexpr std::size_t kHeaderSearchBytes = std::size_t{256} << 10;

} // namespace

void JpegImage::loadFromFile(const std::string& path)
{
    load(readWholeFile(path));
}

void JpegImage::openFile(const std::string& path)
{
    auto file = std::make_shared<IncomingFile>(path);
    if (!ReadAtOnce::fileIsSmall(file->size())) {
        const std::vector<std::uint8_t> start = file->readStart(kHeaderSearchBytes);
        if (lengthOfHeader(start.data(), start.size()) != 0) {
            // The header alone tells all that is known of a picture before it is decoded; any
            // damage it has shows here exactly as it would in the whole file.
            const JpegHeader header = readJpegHeader(start.data(), start.size());
            bytes_.reset();
            incoming_ = std::move(file);
            takeHeader(header);
            return;
        }
    }
    load(file->takeBytes());
}

PictureShape JpegImage::shape() const
{
    return {width_, height_, grayscale_ ? PixelFormat::Bits8 : PixelFormat::Bits24, {}};
}

RowSource JpegImage::rowsToDecode() const
{
    RowSource rows{shape(), {}, {}, {}};
    if (incoming_) {
        rows.file = incoming_;
        rows.send = [file = rows.file](RowSink& sink) { decodeJpegInBands(*file, sink); };
        rows.stopsShort = [](const IncomingFile& file) { return endsBeforeEndOfImage(file.data(), file.size()); };
        return rows;
    }
    // The worker shares the bytes: they stay while it reads them, whatever becomes of the picture.
    rows.send = [bytes = bytes_](RowSink& sink) { decodeJpegInBands(bytes->data(), bytes->size(), sink); };
    return rows;
}

void JpegImage::keepBytes(PixelBuffer bytes, bool incomplete)
{
    bytes_ = std::make_shared<const PixelBuffer>(std::move(bytes));
    incoming_.reset();
    incomplete_ = incomplete;
}

void JpegImage::loadFromMemory(const std::uint8_t* data, std::size_t size)
{
    PixelBuffer bytes(size);
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    load(std::move(bytes));
}

void JpegImage::load(PixelBuffer bytes)
{
    const JpegHeader header = readJpegHeader(bytes.data(), bytes.size());
    bytes_ = std::make_shared<const PixelBuffer>(std::move(bytes));
    incoming_.reset();
    takeHeader(header);
    incomplete_ = endsBeforeEndOfImage(bytes_->data(), bytes_->size());
}

void JpegImage::takeHeader(const JpegHeader& header)
{
    width_ = header.width;
    height_ = header.height;
    progressive_ = header.progressive;
    grayscale_ = header.grayscale;
    modified_ = false;
    incomplete_ = false;
    raster_.reset();
    decodeError_ = nullptr;
}

void JpegImage::saveToStream(std::ostream& out) const
{
    if (empty())
        return;
    // Bytes that never arrived (the read failed) are not written as if they were the picture.
    if (incoming_)
        throw Exception(kStreamReadError);
    if (!modified_) {
        if (!out.write(reinterpret_cast<const char*>(data().data()), static_cast<std::streamsize>(data().size())) ||
            !out.flush())
            throw Exception(kStreamWriteError);
        return;
    }
    if (raster_->pixelFormat() == PixelFormat::Bits24) {
        encodeJpeg(*raster_, progressive_, saveQuality, out);
        return;
    }
    Raster converted = *raster_;
    converted.setPixelFormat(PixelFormat::Bits24);
    encodeJpeg(converted, progressive_, saveQuality, out);
}

void JpegImage::saveToFile(const std::string& path) const
{
    writeFileAtomically(path, [this](std::ostream& out) { saveToStream(out); });
}

void JpegImage::decode()
{
    if (raster_ || decodeError_ || empty())
        return;
    if (incoming_) {
        // Decoded only by the thread that reads the file; a read that failed was kept as the
        // decoding failure already.
        decodeError_ = std::make_exception_ptr(Exception(kStreamReadError));
        std::rethrow_exception(decodeError_);
    }
    try {
        bool scansLeftOut = false;
        raster_ = decodeJpeg(data().data(), data().size(), Raster::maxBytes(), &scansLeftOut);
        incomplete_ = incomplete_ || scansLeftOut;
    } catch (...) {
        decodeError_ = std::current_exception();
        throw;
    }
}

const Raster& JpegImage::bitmap()
{
    static const Raster nothing;
    if (decodeError_)
        std::rethrow_exception(decodeError_);
    decode();
    return raster_ ? *raster_ : nothing;
}

const Raster* JpegImage::decodedRaster()
{
    if (decodeError_)
        return nullptr;
    decode();
    return raster_ ? &*raster_ : nullptr;
}

void JpegImage::assign(const Raster& raster)
{
    Raster copy = raster; // first, in case the raster is our own
    assign(std::move(copy));
}

void JpegImage::assign(Raster&& raster)
{
    raster_ = std::move(raster);
    bytes_.reset();
    incoming_.reset();
    width_ = raster_->width();
    height_ = raster_->height();
    grayscale_ = false;
    modified_ = true;
    incomplete_ = false;
    decodeError_ = nullptr;
}

void JpegImage::assignTo(Raster& raster)
{
    raster = bitmap();
}

} // namespace zorvik
