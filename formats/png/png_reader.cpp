#include "formats/png/png_reader.h"

#include "core/blank_rows.h"
#include "core/picture_errors.h"
#include "core/pixel_buffer.h"
#include "formats/png/png_file_decoder.h"

#include <algorithm>

namespace zorvik {

namespace {

// The bits past a 1-bit row's last pixel are whatever the file holds; a raster keeps them zero.
void clearTrailingBits(const PngLayout& layout, std::uint8_t* row)
{
    const int used = layout.width % 8;
    if (layout.rasterFormat() == PixelFormat::Bits1 && used != 0)
        row[layout.width / 8] &= static_cast<std::uint8_t>(0xFF00u >> used);
}

// Where decoded rows go: a band buffer handed to a sink band by band, or straight into a raster.
class RowDestination {
public:
    virtual ~RowDestination() = default;
    virtual std::uint8_t* row(int y) = 0;
    virtual void bandDone(int first, int count) = 0;
};

// Band rows a raster's stride apart, so that the sink can take them as they are.
class SinkBand : public RowDestination {
public:
    SinkBand(const PngLayout& layout, RowSink& sink)
        : sink_(sink),
          stride_(Raster::strideFor(layout.width, layout.rasterFormat())),
          pixels_(stride_ * static_cast<std::size_t>(std::min(RowSink::bandRows, layout.height)))
    {}
    std::uint8_t* row(int y) override
    {
        return pixels_.data() + stride_ * static_cast<std::size_t>(y % RowSink::bandRows);
    }
    void bandDone(int first, int count) override { sink_.storeRows(first, count, pixels_.data(), stride_); }

private:
    RowSink& sink_;
    std::size_t stride_;
    PixelBuffer pixels_;
};

// A whole picture is decoded in place: a copy through a band buffer would cost a tenth as much
// again as the decoding.
class RasterRows : public RowDestination {
public:
    explicit RasterRows(Raster& raster) : raster_(raster) {}
    std::uint8_t* row(int y) override { return raster_.scanLine(y); }
    void bandDone(int, int) override {}

private:
    Raster& raster_;
};

// Runs one step of decoding. A file that ends too soon after `decodedBefore` has given something
// leaves the picture incomplete, and false is returned; a file that gives nothing is refused.
template <typename Step>
bool decodedUnlessCut(PngFileDecoder& decoder, bool decodedBefore, Step step)
{
    try {
        step();
        return true;
    } catch (const InvalidPictureError&) {
        if (!decoder.fileRanOut() || !decodedBefore)
            throw;
        return false;
    }
}

void sendRowsInOrder(PngFileDecoder& decoder, RowSink& sink, RowDestination& destination)
{
    const PngLayout& layout = decoder.layout();
    const bool inPlace = layout.rowsNeedNoConversion();
    std::vector<std::uint8_t> fileRow(inPlace ? 0 : layout.fileRowBytes());
    bool cut = false;
    for (int first = 0; first < layout.height; first += RowSink::bandRows) {
        if (sink.stopRequested())
            return;
        const int count = std::min(RowSink::bandRows, layout.height - first);
        for (int y = first; y < first + count; ++y) {
            std::uint8_t* out = destination.row(y);
            cut = cut || !decodedUnlessCut(decoder, y > 0, [&] { decoder.decodeRow(inPlace ? out : fileRow.data()); });
            if (cut)
                fillBlankRow(out, layout.width, layout.rasterFormat(), layout.rasterPalette());
            else if (inPlace)
                clearTrailingBits(layout, out);
            else
                layout.convertRow(fileRow.data(), out);
        }
        // The end of the file is checked before the last rows go out, so that they go out knowing
        // whether the file is whole.
        if (first + count == layout.height && !cut)
            cut = !decodedUnlessCut(decoder, true, [&decoder] { decoder.finish(); });
        destination.bandDone(first, count);
        sink.advanced(static_cast<double>(first + count) / layout.height);
    }
    if (cut)
        sink.pictureLeftIncomplete();
}

// Decoding an interlaced file is most of the work; converting and sending its rows the rest.
constexpr double interlacedDecodingShare = 0.9;

void sendInterlacedRows(PngFileDecoder& decoder, RowSink& sink, RowDestination& destination)
{
    const PngLayout& layout = decoder.layout();
    const std::size_t rowBytes = layout.fileRowBytes();
    if (rowBytes == 0 || static_cast<std::size_t>(layout.height) > Raster::maxBytes() / rowBytes)
        throw OutOfMemoryError("Out of memory: the interlaced PNG picture is too large to load");
    PixelBuffer image(rowBytes * static_cast<std::size_t>(layout.height));
    // What later passes would have put in a file cut short.
    const std::uint8_t blank = layout.colorType == png::indexed
                                   ? repeatedSample(lightestIndex(layout.palette), std::min(layout.bitDepth, 8))
                                   : std::uint8_t{0xFF};
    std::fill(image.data(), image.data() + image.size(), blank);
    const std::int64_t rows = decoder.interlacedRowCount();
    bool cut = false;
    for (std::int64_t done = 0; !cut && !decoder.allRowsDecoded(); ++done) {
        if (done % RowSink::bandRows == 0) {
            if (sink.stopRequested())
                return;
            sink.advanced(interlacedDecodingShare * static_cast<double>(done) / static_cast<double>(rows));
        }
        cut = !decodedUnlessCut(decoder, done > 0, [&] { decoder.decodeInterlacedRow(image.data()); });
    }
    if (!cut)
        cut = !decodedUnlessCut(decoder, true, [&decoder] { decoder.finish(); });

    for (int first = 0; first < layout.height; first += RowSink::bandRows) {
        if (sink.stopRequested())
            return;
        const int count = std::min(RowSink::bandRows, layout.height - first);
        for (int y = first; y < first + count; ++y) {
            layout.convertRow(image.data() + rowBytes * static_cast<std::size_t>(y), destination.row(y));
            clearTrailingBits(layout, destination.row(y));
        }
        destination.bandDone(first, count);
        sink.advanced(interlacedDecodingShare +
                      (1 - interlacedDecodingShare) * static_cast<double>(first + count) / layout.height);
    }
    if (cut)
        sink.pictureLeftIncomplete();
}

void sendRows(PngFileDecoder& decoder, RowSink& sink, RowDestination& destination)
{
    if (decoder.layout().interlaced)
        sendInterlacedRows(decoder, sink, destination);
    else
        sendRowsInOrder(decoder, sink, destination);
}

// The sink of a whole-picture read: it never stops, and the rows are already in place.
class WholePicture : public RowSink {
public:
    bool stopRequested() const override { return false; }
    void storeRows(int, int, const std::uint8_t*, std::size_t) override {}
    void advanced(double) override {}
    void pictureLeftIncomplete() override { incomplete = true; }
    bool incomplete = false;
};

} // namespace

PngHeader readPngHeader(std::span<const std::uint8_t> file)
{
    const PngFileDecoder decoder(file);
    const PngLayout& layout = decoder.layout();
    return {layout.width, layout.height, layout.rasterFormat(), layout.rasterPalette()};
}

void decodePngRows(std::span<const std::uint8_t> file, RowSink& sink)
{
    PngFileDecoder decoder(file);
    SinkBand band(decoder.layout(), sink);
    sendRows(decoder, sink, band);
}

Raster readPng(std::span<const std::uint8_t> file, bool* incomplete)
{
    PngFileDecoder decoder(file);
    const PngLayout& layout = decoder.layout();
    Raster raster(layout.width, layout.height, layout.rasterFormat());
    if (const std::vector<PaletteEntry> palette = layout.rasterPalette(); !palette.empty())
        raster.setPalette(palette);
    WholePicture whole;
    RasterRows rows(raster);
    sendRows(decoder, whole, rows);
    if (incomplete)
        *incomplete = whole.incomplete;
    return raster;
}

} // namespace zorvik
