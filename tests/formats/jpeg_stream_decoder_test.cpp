/*
 * Compares the band-by-band JPEG decoder with the one-shot decoder: both get the same bytes, and
 * the rows left in a recording sink must equal the finished raster. decodeJpegInBands delivers
 * rows through storeRows, reports progress through advanced and consults stopRequested. A
 * progressive file sends the same rows more than once, so the sink overwrites them and separately
 * keeps the first complete picture. Cut files must match in the same way, and a damaged scan must
 * fail in both decoders.
 */
#include "formats/jpeg/jpeg_stream_decoder.h"

#include "formats/jpeg/jpeg_decoder.h"
#include "core/picture_errors.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zorvik {
namespace {

// Keeps every row as last sent, and notes when the whole picture had first been sent.
class RecordingSink : public RowSink {
public:
    RecordingSink(int width, int height, int channels)
        : stride_(static_cast<std::size_t>(width) * channels),
          rows_(static_cast<std::size_t>(height), std::vector<std::uint8_t>(stride_))
    {}
    // A negative limit means no stop is ever requested.
    bool stopRequested() const override { return stopAfterBands_ >= 0 && bands_ >= stopAfterBands_; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        ++bands_;
        // Source rows are `stride` bytes apart, which may be more than the pixels need; only
        // stride_ bytes of each are kept, so padding never enters a comparison.
        for (int i = 0; i < count; ++i)
            std::memcpy(rows_[static_cast<std::size_t>(first + i)].data(), rows + stride * static_cast<std::size_t>(i),
                        stride_);
        // The band that reaches the bottom row closes a pass: in a picture of 300 rows, one
        // starting at 290 with 10 rows does. Only the first such moment is copied, because
        // firstWhole_ is no longer empty afterwards.
        if (first + count == static_cast<int>(rows_.size()) && firstWhole_.empty())
            firstWhole_ = rows_;
    }
    void advanced(double fraction) override
    {
        // Progress may stand still but not fall back, even when a progressive file starts again
        // from the top row.
        EXPECT_GE(fraction, lastFraction_);
        lastFraction_ = fraction;
    }

    // Compares the pixel bytes of each row and leaves out any padding at the end of a raster line.
    bool equals(const Raster& raster, const std::vector<std::vector<std::uint8_t>>& rows) const
    {
        for (int y = 0; y < raster.height(); ++y)
            if (std::memcmp(raster.scanLine(y), rows[static_cast<std::size_t>(y)].data(), stride_) != 0)
                return false;
        return true;
    }

    // Must stay declared ahead of rows_, whose initialiser uses it for the row length; members are
    // initialised in order of declaration.
    std::size_t stride_;
    std::vector<std::vector<std::uint8_t>> rows_;
    std::vector<std::vector<std::uint8_t>> firstWhole_;
    int bands_ = 0;
    int stopAfterBands_ = -1;
    double lastFraction_ = 0.0;
};

// The casts wrap at 256, so at y = 0 the red of x = 19 is 247 and that of x = 20 is 4. Such jumps
// put detail into every block, which the coarse first scan of a progressive file cannot show.
testing::Rgb busy(int x, int y)
{
    return {static_cast<std::uint8_t>(x * 13 + y), static_cast<std::uint8_t>(y * 5),
            static_cast<std::uint8_t>((x ^ y) * 3)};
}

struct StreamCase {
    const char* what;
    testing::JpegOptions options;
    // Bytes per pixel as the sink gets them, not components in the file: the cmyk case has four
    // inks but is delivered as 3.
    int channels;
    bool coarseFirst; // the first whole picture sent differs from the final one
};

// Gives a failing case a readable name; without it GoogleTest would print the bytes of the struct.
void PrintTo(const StreamCase& c, std::ostream* out)
{
    *out << c.what;
}

class JpegStreamDecoderTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(JpegStreamDecoderTest, LastRowsSentEqualAFullDecode)
{
    const StreamCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(200, 300, busy, c.options);
    RecordingSink sink(200, 300, c.channels);
    // True means the decode ran to its end; a stop on request gives false.
    ASSERT_TRUE(decodeJpegInBands(bytes.data(), bytes.size(), sink));
    const Raster whole = decodeJpeg(bytes.data(), bytes.size());
    EXPECT_TRUE(sink.equals(whole, sink.rows_));
    // Works in both directions. A baseline file must be final on its first pass, and a progressive
    // one must differ, which proves that a preview was really sent before the last scan.
    EXPECT_EQ(!sink.equals(whole, sink.firstWhole_), c.coarseFirst);
    EXPECT_DOUBLE_EQ(sink.lastFraction_, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegStreamDecoderTest,
                         ::testing::Values(StreamCase{"baseline", {}, 3, false},
                                           StreamCase{"grey", {.kind = testing::JpegKind::Grey}, 1, false},
                                           StreamCase{"cmyk", {.kind = testing::JpegKind::Cmyk}, 3, false},
                                           StreamCase{"progressive", {.progressive = true}, 3, true}),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.what); });

TEST(JpegStreamDecoderStopTest, StopsBetweenBandsWhenAsked)
{
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(64, 640, busy);
    RecordingSink sink(64, 640, 3);
    sink.stopAfterBands_ = 3;
    EXPECT_FALSE(decodeJpegInBands(bytes.data(), bytes.size(), sink));
    // Exactly three: the request is honoured before another band is sent, out of a picture tall
    // enough to have many more.
    EXPECT_EQ(sink.bands_, 3);
}

TEST(JpegStreamDecoderCutTest, FileCutShortShowsWhatArrivedAsAFullDecodeDoes)
{
    const std::vector<std::uint8_t> whole = testing::encodeJpeg(120, 160, busy, {.progressive = true});
    // An early, a middle and a late cut, so that the data ends at different stages of the
    // progressive refinement.
    for (const std::size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 40}) {
        const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
        RecordingSink sink(120, 160, 3);
        ASSERT_TRUE(decodeJpegInBands(bytes.data(), bytes.size(), sink)) << cut;
        EXPECT_TRUE(sink.equals(decodeJpeg(bytes.data(), bytes.size()), sink.rows_)) << "cut at " << cut;
    }
}

TEST(JpegStreamDecoderDamageTest, DamagedScanFailsAsAFullDecodeDoes)
{
    const std::vector<std::uint8_t> bytes = testing::jpegWithDamagedSecondScan(48, 48, busy);
    RecordingSink sink(48, 48, 3);
    // Rows from the sound first scan may already be in the sink when this throws, so having
    // received rows is no sign of success.
    EXPECT_THROW(decodeJpegInBands(bytes.data(), bytes.size(), sink), JpegError);
    EXPECT_THROW(decodeJpeg(bytes.data(), bytes.size()), JpegError);
}

} // namespace
} // namespace zorvik
