// Any bytes given to the PNG reader end in a raster or in InvalidPictureError/OutOfMemoryError, never in a
// crash or a hang. The bands decodePngRows sends are readPng's picture, band by band, and the two
// agree on whether the file is sound and whether it ends too soon; a picture that came out survives
// writing and reads back the same.

#include "core/picture_errors.h"
#include "formats/png/png_reader.h"
#include "formats/png/png_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>
#include <string>

namespace {

using zorvik::Raster;
using zorvik::RowSink;

// What the fuzzer checks; a failure is a finding.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Compares every band with the picture readPng gave.
class ComparingSink : public RowSink {
public:
    explicit ComparingSink(const Raster* picture, int height) : picture_(picture), height_(height) {}
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        require(first == rowsSent && first % bandRows == 0 && count > 0 && count <= bandRows);
        require(first + count <= height_ && (count == bandRows || first + count == height_));
        if (picture_) {
            require(stride >= picture_->stride());
            for (int i = 0; i < count; ++i)
                require(std::memcmp(rows + stride * static_cast<std::size_t>(i), picture_->scanLine(first + i),
                                    picture_->stride()) == 0);
        }
        rowsSent += count;
    }
    void pictureLeftIncomplete() override { incomplete = true; }
    void advanced(double fraction) override
    {
        require(fraction >= progress && fraction <= 1.0);
        progress = fraction;
    }
    int rowsSent = 0;
    double progress = 0;
    bool incomplete = false;

private:
    const Raster* picture_;
    int height_;
};

std::optional<Raster> readOrNothing(std::span<const std::uint8_t> file, bool& incomplete)
{
    try {
        return zorvik::readPng(file, &incomplete);
    } catch (const zorvik::InvalidPictureError&) {
        return std::nullopt;
    }
}

void requireSameColours(const Raster& a, const Raster& b)
{
    require(a.width() == b.width() && a.height() == b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            require(a.pixelColor(x, y) == b.pixelColor(x, y));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    try {
        // A few bytes of deflate may rightly describe a picture of hundreds of megabytes; it only
        // makes the fuzzer slow. The declared size decides.
        const zorvik::PngHeader header = zorvik::readPngHeader(file);
        if (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) > (4u << 20))
            return 0;
        bool incomplete = false;
        const std::optional<Raster> picture = readOrNothing(file, incomplete);
        if (picture)
            require(picture->pixelFormat() == header.format && picture->width() == header.width &&
                    picture->height() == header.height);

        ComparingSink sink(picture ? &*picture : nullptr, header.height);
        bool sound = true;
        try {
            zorvik::decodePngRows(file, sink);
        } catch (const zorvik::InvalidPictureError&) {
            sound = false;
        }
        require(sound == picture.has_value());
        if (!picture)
            return 0;
        require(sink.rowsSent == header.height && sink.progress == 1.0 && sink.incomplete == incomplete);

        std::ostringstream out;
        zorvik::writePng(*picture, out);
        const std::string written = out.str();
        const Raster back = zorvik::readPng({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
        requireSameColours(back, *picture);
    } catch (const zorvik::InvalidPictureError&) {
    } catch (const zorvik::OutOfMemoryError&) {
    }
    return 0;
}
