#include "platform/graphics/jpeg_stream_decoder.h"

#include "platform/graphics/jpeg_decoder.h"
#include "platform/graphics/jpeg_decompressor.h"
#include "platform/graphics/jpeg_errors.h"
#include "platform/graphics/jpeg_truncation.h"
#include "platform/graphics/picture_errors.h"

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

constexpr int kBandRows = 16;

struct DecompressorGuard {
    jpeg_decompress_struct cinfo{};
    ~DecompressorGuard() { jpeg_destroy_decompress(&cinfo); }
};

// Room for one band of output rows; it lives in the caller of the function that calls setjmp.
struct Band {
    std::vector<std::uint8_t> pixels;
    std::size_t stride = 0;
    JSAMPROW rows[kBandRows]{};

    void prepare(int width, int channels)
    {
        stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
        pixels.resize(stride * kBandRows);
        for (int i = 0; i < kBandRows; ++i)
            rows[i] = pixels.data() + stride * static_cast<std::size_t>(i);
    }
};

enum class Outcome { Done, Stopped, FourComponent };

// One output pass, band by band; progress runs from `from` to `to` over it.
bool readPass(jpeg_decompress_struct& cinfo, JpegRowSink& sink, Band& band, double from, double to)
{
    const int height = static_cast<int>(cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (sink.stopRequested())
            return false;
        const int first = static_cast<int>(cinfo.output_scanline);
        const int count = std::min(kBandRows, height - first);
        int read = 0;
        while (read < count)
            read += static_cast<int>(jpeg_read_scanlines(&cinfo, band.rows + read, static_cast<JDIMENSION>(count - read)));
        sink.storeRows(first, count, band.pixels.data(), band.stride);
        sink.advanced(from + (to - from) * (first + count) / height);
    }
    return true;
}

double consumedShare(const jpeg_decompress_struct& cinfo, std::size_t size)
{
    return size == 0 ? 1.0 : 1.0 - static_cast<double>(cinfo.src->bytes_in_buffer) / static_cast<double>(size);
}

// Calls setjmp, so it holds nothing with a destructor: what needs one lives in the caller.
Outcome decodeBands(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, ScanWorkMonitor& monitor,
                    const std::uint8_t* data, std::size_t size, JpegRowSink& sink, Band& band)
{
    openAndReadHeader(cinfo, errors, monitor, data, size);
    if (setjmp(errors.jump))
        errors.throwError();
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return Outcome::FourComponent;
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    band.prepare(static_cast<int>(cinfo.image_width), grey ? 1 : 3);
    if (!cinfo.progressive_mode) {
        jpeg_start_decompress(&cinfo);
        return readPass(cinfo, sink, band, 0.0, 1.0) ? Outcome::Done : Outcome::Stopped;
    }
    // The first scan alone gives a coarse picture of the whole, long before the rest has been read.
    cinfo.buffered_image = TRUE;
    jpeg_start_decompress(&cinfo);
    jpeg_start_output(&cinfo, 1);
    if (!readPass(cinfo, sink, band, 0.0, 0.1))
        return Outcome::Stopped;
    jpeg_finish_output(&cinfo);
    while (!jpeg_input_complete(&cinfo)) {
        if (sink.stopRequested())
            return Outcome::Stopped;
        if (jpeg_consume_input(&cinfo) == JPEG_SUSPENDED)
            break;
        sink.advanced(0.1 + 0.7 * consumedShare(cinfo, size));
    }
    jpeg_start_output(&cinfo, cinfo.input_scan_number);
    if (!readPass(cinfo, sink, band, 0.8, 1.0))
        return Outcome::Stopped;
    jpeg_finish_output(&cinfo);
    return Outcome::Done;
}

void sendWhole(const Raster& raster, JpegRowSink& sink)
{
    for (int first = 0; first < raster.height(); first += kBandRows)
        sink.storeRows(first, std::min(kBandRows, raster.height() - first), raster.scanLine(first), raster.stride());
    sink.advanced(1.0);
}

bool decodeFrom(const std::uint8_t* data, std::size_t size, JpegRowSink& sink)
{
    Outcome outcome;
    {
        JpegErrorManager errors;
        ScanWorkMonitor monitor;
        DecompressorGuard guard; // gone, with the coefficients of a progressive picture, once its last pass is read
        guard.cinfo.err = errors.install();
        Band band;
        outcome = decodeBands(guard.cinfo, errors, monitor, data, size, sink, band);
    }
    // Four-component pictures are rare and need converting: they come whole, all at once.
    if (outcome == Outcome::FourComponent)
        sendWhole(decodeJpeg(data, size), sink);
    return outcome != Outcome::Stopped;
}

} // namespace

bool decodeJpegInBands(const std::uint8_t* data, std::size_t size, JpegRowSink& sink)
{
    // What a cut-off progressive file shows depends on how its passes were read; it comes whole,
    // decoded exactly as it always was, so that it looks the same however it is loaded.
    if (endsBeforeEndOfImage(data, size)) {
        sendWhole(decodeJpeg(data, size), sink);
        return true;
    }
    try {
        return decodeFrom(data, size, sink);
    } catch (const EJPEG&) {
        // A file cut off inside a marker segment shows what arrived before it.
        const std::size_t complete = lengthOfCompleteSegments(data, size);
        if (complete >= size)
            throw;
        try {
            return decodeFrom(data, complete, sink);
        } catch (const Exception&) {
        }
        throw; // the error of the whole file, not of our shortened copy
    }
}

} // namespace zorvik
