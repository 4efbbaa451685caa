#include "formats/jpeg/jpeg_stream_decoder.h"

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_decompressor.h"
#include "formats/jpeg/jpeg_errors.h"
#include "formats/jpeg/jpeg_file_feed.h"
#include "formats/jpeg/jpeg_rows_ahead.h"
#include "formats/jpeg/jpeg_scan_budget.h"
#include "formats/jpeg/jpeg_truncation.h"
#include "core/picture_errors.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace zorvik {
namespace {

constexpr int kBandRows = RowSink::bandRows;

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

// One output pass, band by band; progress runs from `from` to `to` over it. Rows the viewer
// wants far below are decoded ahead between the bands, when there is `ahead`.
bool readPass(jpeg_decompress_struct& cinfo, RowSink& sink, Band& band, double from, double to,
              JpegRowsAhead* ahead = nullptr)
{
    const int height = static_cast<int>(cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (sink.stopRequested())
            return false;
        const int first = static_cast<int>(cinfo.output_scanline);
        if (ahead && ahead->advance(sink, first))
            continue;
        const int count = std::min(kBandRows, height - first);
        int read = 0;
        while (read < count)
            read +=
                static_cast<int>(jpeg_read_scanlines(&cinfo, band.rows + read, static_cast<JDIMENSION>(count - read)));
        sink.storeRows(first, count, band.pixels.data(), band.stride);
        sink.advanced(from + (to - from) * (first + count) / height);
    }
    return true;
}

// The decoder is always handed bytes in place, so where it reads tells how far it has come.
double consumedShare(const jpeg_decompress_struct& cinfo, const std::uint8_t* data, std::size_t size)
{
    const JOCTET* next = cinfo.src->next_input_byte;
    if (size == 0 || next < data || next > data + size)
        return 1.0;
    return static_cast<double>(next - data) / static_cast<double>(size);
}

// Calls setjmp, so it holds nothing with a destructor: what needs one lives in the caller. Reads
// through `source` when there is one, else from the bytes in memory.
Outcome decodeBands(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, JpegScanBudget& scans,
                    const std::uint8_t* data, std::size_t size, jpeg_source_mgr* source, RowSink& sink, Band& band,
                    JpegRowsAhead& ahead)
{
    if (source)
        openAndReadHeader(cinfo, errors, *source);
    else
        openAndReadHeader(cinfo, errors, data, size);
    if (setjmp(errors.jump))
        errors.throwError();
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return Outcome::FourComponent;
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    band.prepare(static_cast<int>(cinfo.image_width), grey ? 1 : 3);
    if (!jpeg_has_multiple_scans(&cinfo)) {
        jpeg_start_decompress(&cinfo);
        return readPass(cinfo, sink, band, 0.0, 1.0, &ahead) ? Outcome::Done : Outcome::Stopped;
    }
    // The first scan alone gives a coarse picture of the whole, long before the rest has been read.
    scans.begin(cinfo);
    cinfo.buffered_image = TRUE;
    jpeg_start_decompress(&cinfo);
    jpeg_start_output(&cinfo, 1);
    if (!readPass(cinfo, sink, band, 0.0, 0.1))
        return Outcome::Stopped;
    jpeg_finish_output(&cinfo);
    while (scans.readOn(cinfo)) {
        if (sink.stopRequested())
            return Outcome::Stopped;
        sink.advanced(0.1 + 0.7 * consumedShare(cinfo, data, size));
    }
    jpeg_start_output(&cinfo, scans.lastScanToShow(cinfo));
    if (!readPass(cinfo, sink, band, 0.8, 1.0))
        return Outcome::Stopped;
    jpeg_finish_output(&cinfo);
    return Outcome::Done;
}

// Decodes the picture whole, as decodeJpeg does, and sends it.
void sendWhole(const std::uint8_t* data, std::size_t size, RowSink& sink)
{
    bool scansLeftOut = false;
    const Raster raster = decodeJpeg(data, size, Raster::maxBytes(), &scansLeftOut);
    for (int first = 0; first < raster.height(); first += kBandRows)
        sink.storeRows(first, std::min(kBandRows, raster.height() - first), raster.scanLine(first), raster.stride());
    if (scansLeftOut)
        sink.pictureLeftIncomplete();
    sink.advanced(1.0);
}

Outcome decodeOnce(const std::uint8_t* data, std::size_t size, IncomingFile* file, jpeg_source_mgr* source,
                   RowSink& sink)
{
    JpegRowsAhead ahead(data, size, file);
    JpegErrorManager errors;
    JpegScanBudget scans;
    DecompressorGuard guard; // gone, with the coefficients of a progressive picture, once its last pass is read
    guard.cinfo.err = errors.install();
    Band band;
    const Outcome outcome = decodeBands(guard.cinfo, errors, scans, data, size, source, sink, band, ahead);
    if (outcome == Outcome::Done && scans.scansLeftOut())
        sink.pictureLeftIncomplete();
    return outcome;
}

bool decodeFrom(const std::uint8_t* data, std::size_t size, RowSink& sink)
{
    const Outcome outcome = decodeOnce(data, size, nullptr, nullptr, sink);
    // Four-component pictures are rare and need converting: they come whole, all at once.
    if (outcome == Outcome::FourComponent)
        sendWhole(data, size, sink);
    return outcome != Outcome::Stopped;
}

// Passes the bands on, and stops the decoding once the file has run out: a file cut short is
// decoded from its whole bytes instead, as it always was.
class WatchedSink : public RowSink {
public:
    WatchedSink(RowSink& sink, const JpegFileFeed& feed) : sink_(sink), feed_(feed) {}
    bool stopRequested() const override { return feed_.ranOut || sink_.stopRequested(); }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        sink_.storeRows(first, count, rows, stride);
    }
    void advanced(double fraction) override { sink_.advanced(fraction); }
    RowSpan wantedRows() const override { return sink_.wantedRows(); }
    void pictureLeftIncomplete() override { sink_.pictureLeftIncomplete(); }

private:
    RowSink& sink_;
    const JpegFileFeed& feed_;
};

enum class StreamOutcome { Done, Stopped, NeedsWholeFile };

StreamOutcome decodeWhileReading(IncomingFile& file, RowSink& sink)
{
    file.readUpTo(1); // the buffer the decoder reads in place
    JpegFileFeed feed(file);
    WatchedSink watched(sink, feed);
    Outcome outcome = Outcome::Stopped;
    try {
        outcome = decodeOnce(file.data(), file.size(), &file, &feed.manager, watched);
    } catch (const JpegError&) {
        if (feed.readFailure)
            std::rethrow_exception(feed.readFailure);
        // Damage: the whole file decides what is shown and what is said, as for any file.
        return StreamOutcome::NeedsWholeFile;
    }
    if (feed.ranOut || outcome == Outcome::FourComponent)
        return StreamOutcome::NeedsWholeFile;
    return outcome == Outcome::Done ? StreamOutcome::Done : StreamOutcome::Stopped;
}

} // namespace

bool decodeJpegInBands(IncomingFile& file, RowSink& sink)
{
    if (!file.wholeFileRead()) {
        switch (decodeWhileReading(file, sink)) {
            case StreamOutcome::Done:
                file.readUpTo(file.size());
                return true;
            case StreamOutcome::Stopped:
                return false;
            case StreamOutcome::NeedsWholeFile:
                break;
        }
    }
    if (sink.stopRequested())
        return false;
    file.readUpTo(file.size());
    return decodeJpegInBands(file.data(), file.size(), sink);
}

bool decodeJpegInBands(const std::uint8_t* data, std::size_t size, RowSink& sink)
{
    // What a cut-off progressive file shows depends on how its passes were read; it comes whole,
    // decoded exactly as it always was, so that it looks the same however it is loaded.
    if (endsBeforeEndOfImage(data, size)) {
        sendWhole(data, size, sink);
        return true;
    }
    try {
        return decodeFrom(data, size, sink);
    } catch (const JpegError&) {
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
