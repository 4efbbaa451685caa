/*
 * Turns a PNG in memory into bands of raster rows for a sink. Files that are not interlaced are
 * decoded and sent band by band, so little is held at once; interlaced ones are decoded into a
 * full image first, as their rows are complete only after the last pass. In both cases the end of
 * the file is checked before the final rows leave. readPng uses the same path with a sink that
 * copies into a Raster.
 */
#include "platform/graphics/png_reader.h"

#include "platform/graphics/picture_errors.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/graphics/png_file_decoder.h"

#include <algorithm>
#include <cstring>

namespace zorvik {

namespace {

// The bits past a 1-bit row's last pixel are whatever the file holds; a raster keeps them zero.
void clearTrailingBits(const PngLayout& layout, std::uint8_t* row)
{
    const int used = layout.width % 8;
    // For width 10, used is 2 and the mask's low byte is 0xC0, which keeps the two leading bits of
    // byte 1. With used at 0 there is no partly filled byte, and the index would point past the
    // pixels.
    if (layout.rasterFormat() == PixelFormat::Bits1 && used != 0)
        row[layout.width / 8] &= static_cast<std::uint8_t>(0xFF00u >> used);
}

// Band rows a raster's stride apart, so that the sink can take them as they are.
class Band {
public:
    explicit Band(const PngLayout& layout)
        : stride_(Raster::strideFor(layout.width, layout.rasterFormat())),
          pixels_(stride_ * static_cast<std::size_t>(std::min(RowSink::bandRows, layout.height)))
    {
    }
    std::uint8_t* row(int i) { return pixels_.data() + stride_ * static_cast<std::size_t>(i); }
    void send(RowSink& sink, int first, int count) { sink.storeRows(first, count, pixels_.data(), stride_); }

private:
    std::size_t stride_;
    PixelBuffer pixels_;
};

void sendRowsInOrder(PngFileDecoder& decoder, RowSink& sink)
{
    const PngLayout& layout = decoder.layout();
    const bool inPlace = layout.rowsNeedNoConversion();
    // When the file's rows already have the raster's layout they are decoded straight into the
    // band, and this buffer stays empty.
    std::vector<std::uint8_t> fileRow(inPlace ? 0 : layout.fileRowBytes());
    Band band(layout);
    for (int first = 0; first < layout.height; first += RowSink::bandRows) {
        // Stopping returns without finish(), so the end of the file is not checked then.
        if (sink.stopRequested())
            return;
        const int count = std::min(RowSink::bandRows, layout.height - first);
        for (int i = 0; i < count; ++i) {
            if (inPlace) {
                decoder.decodeRow(band.row(i));
                clearTrailingBits(layout, band.row(i));
            } else {
                decoder.decodeRow(fileRow.data());
                layout.convertRow(fileRow.data(), band.row(i));
            }
        }
        // The end of the file is checked before the last rows go out: a picture whose end is
        // missing is refused whole rather than shown as if it were sound.
        if (first + count == layout.height)
            decoder.finish();
        band.send(sink, first, count);
        sink.advanced(static_cast<double>(first + count) / layout.height);
    }
}

// Decoding an interlaced file is most of the work; converting and sending its rows the rest.
constexpr double interlacedDecodingShare = 0.9;

void sendInterlacedRows(PngFileDecoder& decoder, RowSink& sink)
{
    const PngLayout& layout = decoder.layout();
    const std::size_t rowBytes = layout.fileRowBytes();
    // Dividing the limit avoids overflow in rowBytes * height, and the zero test in front keeps
    // the division valid. This buffer is in the file's sample layout, so its size is tested apart
    // from the raster's.
    if (rowBytes == 0 || static_cast<std::size_t>(layout.height) > Raster::maxBytes() / rowBytes)
        throw EOutOfMemory("Out of memory: the interlaced PNG picture is too large to load");
    PixelBuffer image(rowBytes * static_cast<std::size_t>(layout.height));
    const std::int64_t rows = decoder.interlacedRowCount();
    // The decoder's own flag ends the loop; the computed row count serves just to scale the
    // progress.
    for (std::int64_t done = 0; !decoder.allRowsDecoded(); ++done) {
        if (done % RowSink::bandRows == 0) {
            if (sink.stopRequested())
                return;
            sink.advanced(interlacedDecodingShare * static_cast<double>(done) / static_cast<double>(rows));
        }
        decoder.decodeInterlacedRow(image.data());
    }
    // Checked before the first band goes out, so a damaged end means the sink gets no rows at all.
    decoder.finish();

    Band band(layout);
    for (int first = 0; first < layout.height; first += RowSink::bandRows) {
        if (sink.stopRequested())
            return;
        const int count = std::min(RowSink::bandRows, layout.height - first);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* fileRow = image.data() + rowBytes * static_cast<std::size_t>(first + i);
            layout.convertRow(fileRow, band.row(i));
            clearTrailingBits(layout, band.row(i));
        }
        band.send(sink, first, count);
        // Continues from 0.9 where the decoding left off: halfway through the rows it reports 0.9
        // + 0.1 * 0.5 = 0.95.
        sink.advanced(interlacedDecodingShare +
                      (1 - interlacedDecodingShare) * static_cast<double>(first + count) / layout.height);
    }
}

// Copies each band into a raster owned by the caller, which must already have the picture's size
// and format and must outlive this sink. It does not ask to stop, so the decoding either fills the
// raster or throws.
class RasterFiller : public RowSink {
public:
    explicit RasterFiller(Raster& raster) : raster_(raster) {}
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        // The shorter of the two strides is copied, so neither row is overrun if they differ.
        const std::size_t bytes = std::min(stride, raster_.stride());
        for (int i = 0; i < count; ++i)
            std::memcpy(raster_.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), bytes);
    }
    void advanced(double) override {}

private:
    Raster& raster_;
};

} // namespace

PngHeader readPngHeader(std::span<const std::uint8_t> file)
{
    // Constructing the decoder reads the chunks before the pixels, which is enough for the header;
    // no row is decoded.
    const PngFileDecoder decoder(file);
    const PngLayout& layout = decoder.layout();
    return {layout.width, layout.height, layout.rasterFormat(), layout.rasterPalette()};
}

void decodePngRows(std::span<const std::uint8_t> file, RowSink& sink)
{
    PngFileDecoder decoder(file);
    if (decoder.layout().interlaced)
        sendInterlacedRows(decoder, sink);
    else
        sendRowsInOrder(decoder, sink);
}

Raster readPng(std::span<const std::uint8_t> file)
{
    // The file is opened twice: here to learn the size and format the raster needs, then again by
    // decodePngRows for the pixels.
    const PngHeader header = readPngHeader(file);
    Raster raster(header.width, header.height, header.format);
    if (!header.palette.empty())
        raster.setPalette(header.palette);
    RasterFiller filler(raster);
    decodePngRows(file, filler);
    return raster;
}

} // namespace zorvik
