#pragma once
// A JPEG picture: the file's compressed bytes, kept unchanged so that an unedited picture saves as
// exactly what was loaded, plus the raster decoded from them on first use. Assigning a raster makes
// it an edited picture: the bytes go, and a save encodes the raster anew (quality 90, progressive
// exactly when the loaded file was).

#include "formats/jpeg/jpeg_exception.h"
#include "core/encoded_picture.h"
#include "core/pixel_buffer.h"
#include "core/raster.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace zorvik {

class IncomingFile;
struct JpegHeader;

class JpegImage final : public EncodedPicture {
public:
    static constexpr int saveQuality = 90;

    // Reads the whole file and parses only its header. Throws FileOpenError("Cannot open file %s"),
    // JpegError for a damaged header, OutOfMemoryError for a picture too large to decode. On failure the
    // picture keeps its previous content.
    void loadFromFile(const std::string& path);
    // The same, but of a large file only the header is read: the rest is left to the thread that
    // will decode it (see bytesPending), so that opening the file takes no time. The failures are
    // those of loadFromFile.
    void openFile(const std::string& path);
    void loadFromMemory(const std::uint8_t* data, std::size_t size);
    void loadFromMemory(const std::vector<std::uint8_t>& bytes) { loadFromMemory(bytes.data(), bytes.size()); }

    // Writes the loaded bytes, or encodes the assigned raster. An empty picture writes nothing.
    void saveToStream(std::ostream& out) const;
    // Replaces the file only once the whole picture has been written (see writeFileAtomically).
    void saveToFile(const std::string& path) const;

    std::unique_ptr<EncodedPicture> clone() const override { return std::make_unique<JpegImage>(*this); }

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool empty() const override { return width_ == 0 || height_ == 0; }
    // 24-bit BGR for colour, 8-bit grey for greyscale.
    PictureShape shape() const override;
    bool isProgressive() const { return progressive_; }
    bool isGrayscale() const { return grayscale_; }
    // True once a raster has been assigned: the picture no longer matches the loaded bytes.
    bool modified() const { return modified_; }
    // True when the loaded bytes stop before the picture's end: what arrived is shown, the rest
    // decodes grey. Also true once decoding has left scans unread for their work (see
    // decodeJpeg): the picture shows less than the file holds. False once a raster has been
    // assigned.
    bool incomplete() const override { return incomplete_; }
    // The compressed bytes as loaded; empty after assign, and while they are still to be read.
    std::span<const std::uint8_t> data() const
    {
        return bytes_ ? std::span<const std::uint8_t>(bytes_->data(), bytes_->size()) : std::span<const std::uint8_t>();
    }
    // The same bytes, shared with whoever decodes them elsewhere, so that they outlive the picture
    // should it change meanwhile; nullptr when there are none.
    const std::shared_ptr<const PixelBuffer>& sharedBytes() const { return bytes_; }
    // The file whose header is known and whose bytes are still to be read, by the thread that
    // decodes the picture; it hands them over with keepBytes. Until then the picture can be
    // neither decoded nor saved here.
    bool bytesPending() const override { return incoming_ != nullptr; }
    const std::shared_ptr<IncomingFile>& incomingFile() const override { return incoming_; }
    void keepBytes(PixelBuffer bytes, bool incomplete) override;

    // The decoded picture, decoded on first use. Throws JpegError/OutOfMemoryError when decoding fails, on
    // this and on every later call, without decoding again.
    const Raster& bitmap();
    // For painting: the decoded picture, or nullptr when decoding has failed. Only the call that
    // met the failure throws; later calls return nullptr at once, so a repaint does not report the
    // same error again and again.
    const Raster* decodedRaster() override;
    bool decodeFailed() const override { return decodeError_ != nullptr; }
    bool decoded() const override { return raster_.has_value(); }
    // The outcome of decoding these bytes elsewhere (in the background), taken as if the picture
    // had decoded itself: it stays unmodified, and a failure is kept like one met here.
    void keepDecoded(Raster&& raster, bool scansLeftOut) override
    {
        raster_ = std::move(raster);
        incomplete_ = incomplete_ || scansLeftOut;
    }
    void keepDecodeFailure(std::exception_ptr failure) override { decodeError_ = std::move(failure); }
    // Decodes band by band with decodeJpegInBands.
    RowSource rowsToDecode() const override;

    // Takes the raster (a copy, or its pixels when handed over) and drops the compressed bytes.
    void assign(const Raster& raster);
    void assign(Raster&& raster);
    // Gives the raster the decoded picture: 24-bit BGR for colour, 8-bit grey for greyscale.
    // Decoding errors pass on, with the raster left as it was.
    void assignTo(Raster& raster);

private:
    void load(PixelBuffer bytes);
    void takeHeader(const JpegHeader& header);
    void decode();

    std::shared_ptr<const PixelBuffer> bytes_;
    std::shared_ptr<IncomingFile> incoming_;
    int width_ = 0;
    int height_ = 0;
    bool progressive_ = false;
    bool grayscale_ = false;
    bool modified_ = false;
    bool incomplete_ = false;
    std::optional<Raster> raster_;
    std::exception_ptr decodeError_;
};

} // namespace zorvik
