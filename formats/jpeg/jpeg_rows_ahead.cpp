#include "formats/jpeg/jpeg_rows_ahead.h"

#include "formats/jpeg/jpeg_decompressor.h"
#include "formats/jpeg/jpeg_errors.h"
#include "formats/jpeg/jpeg_file_feed.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "core/picture_errors.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zorvik {
namespace {

constexpr int kBandRows = RowSink::bandRows;
// Rows the decoding from the top reaches within a few frames' time: not worth going ahead for.
constexpr int kNearRows = 8 * kBandRows;
// Skipped in steps, so that a stop or a move of the view is noticed within milliseconds.
constexpr int kSkipStepRows = 64 * kBandRows;
// What skipping a row costs against decoding it (measured with libjpeg-turbo on our strips).
constexpr double kSkipCostShare = 0.8;
// However often the view moves, the runs ahead together go through no more rows than this many
// passes over the picture.
constexpr long long kMostPassesAhead = 2;

} // namespace

// One decompressor going down from the row it skipped to. Its members outlive every setjmp in
// its methods, which hold nothing with a destructor.
class JpegRowsAhead::Run {
public:
    Run(const std::uint8_t* data, std::size_t size, IncomingFile* file)
    {
        cinfo_.err = errors_.install();
        if (file)
            feed_.emplace(*file);
        try {
            open(data, size);
        } catch (...) {
            jpeg_destroy_decompress(&cinfo_);
            throw;
        }
    }
    ~Run() { jpeg_destroy_decompress(&cinfo_); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int row() const { return static_cast<int>(cinfo_.output_scanline); }
    // Until its first band, a run is only skipping: where it stands says nothing of rows done.
    bool decoding() const { return decoding_; }
    int height() const { return static_cast<int>(cinfo_.output_height); }
    bool ranOut() const { return feed_ && feed_->ranOut; }

    void skip(int rows)
    {
        if (setjmp(errors_.jump))
            errors_.throwError();
        jpeg_skip_scanlines(&cinfo_, static_cast<JDIMENSION>(rows));
    }

    void decodeBand(RowSink& sink)
    {
        const int first = row();
        const int count = std::min(kBandRows, height() - first);
        readRows(count);
        decoding_ = true;
        sink.storeRows(first, count, pixels_.data(), stride_);
    }

private:
    void open(const std::uint8_t* data, std::size_t size)
    {
        if (feed_)
            openAndReadHeader(cinfo_, errors_, feed_->manager);
        else
            openAndReadHeader(cinfo_, errors_, data, size);
        // Only a picture read in a single scan is decoded from the top; the bands of one read in
        // several come from reading all of its scans, which is no work to do twice.
        if (jpeg_has_multiple_scans(&cinfo_))
            throw JpegError("JPEG error: a picture of several scans has no rows ahead");
        start();
    }

    void start()
    {
        if (setjmp(errors_.jump))
            errors_.throwError();
        const bool grey = cinfo_.jpeg_color_space == JCS_GRAYSCALE;
        cinfo_.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
        stride_ = static_cast<std::size_t>(cinfo_.image_width) * (grey ? 1 : 3);
        pixels_.resize(stride_ * kBandRows);
        for (int i = 0; i < kBandRows; ++i)
            rows_[i] = pixels_.data() + stride_ * static_cast<std::size_t>(i);
        jpeg_start_decompress(&cinfo_);
    }

    void readRows(int count)
    {
        if (setjmp(errors_.jump))
            errors_.throwError();
        int read = 0;
        while (read < count)
            read += static_cast<int>(jpeg_read_scanlines(&cinfo_, rows_ + read, static_cast<JDIMENSION>(count - read)));
    }

    JpegErrorManager errors_;
    jpeg_decompress_struct cinfo_{};
    std::optional<JpegFileFeed> feed_;
    std::vector<std::uint8_t> pixels_;
    std::size_t stride_ = 0;
    JSAMPROW rows_[kBandRows]{};
    bool decoding_ = false;
};

JpegRowsAhead::JpegRowsAhead(const std::uint8_t* data, std::size_t size, IncomingFile* file)
    : data_(data), size_(size), file_(file)
{}

JpegRowsAhead::~JpegRowsAhead() = default;

bool JpegRowsAhead::worthStarting(int mainRow, int wantedRow) const
{
    // Skipping from the top to the wanted row must beat decoding down to it from where we are.
    return kSkipCostShare * wantedRow < static_cast<double>(wantedRow - mainRow);
}

bool JpegRowsAhead::advance(RowSink& sink, int mainRow)
{
    if (givenUp_)
        return false;
    // The decoding from the top has caught up with the rows decoded ahead. A run still skipping
    // down may well stand above it; dropping that one would start the same skip over and over.
    if (run_ && run_->decoding() && run_->row() <= mainRow)
        run_.reset();
    const RowSink::RowSpan wanted = sink.wantedRows();
    if (wanted.count <= 0 || wanted.first < mainRow + kNearRows)
        return false;
    try {
        if (run_ && (run_->row() > wanted.first || run_->row() >= run_->height()))
            run_.reset(); // the view went back up, above the rows ahead, or they are all done
        if (!run_) {
            if (!worthStarting(mainRow, wanted.first))
                return false;
            run_ = std::make_unique<Run>(data_, size_, file_);
        }
        // Skips to the band that holds the wanted row, so that bands stay whole.
        const int target = wanted.first / kBandRows * kBandRows;
        const int from = run_->row();
        if (from < target)
            run_->skip(std::min(kSkipStepRows, target - from));
        else
            run_->decodeBand(sink);
        rowsGoneThrough_ += run_->row() - from;
        if (run_->ranOut())
            givenUp_ = true; // a file cut short is decoded whole, from the top
        if (rowsGoneThrough_ >= kMostPassesAhead * run_->height())
            givenUp_ = true;
    } catch (const Exception&) {
        givenUp_ = true;
    }
    if (givenUp_)
        run_.reset();
    return true;
}

} // namespace zorvik
