// Large JPEG files are decoded while they are read: the rows come out as a full decode gives them,
// whatever the file holds, rows the viewer wants far down come first, and a file that can no
// longer be read says so.

#include "core/incoming_file.h"
#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_image.h"
#include "formats/jpeg/jpeg_scan_budget.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "formats/jpeg/jpeg_truncation.h"
#include "core/picture_errors.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvik {
namespace {

// Steps far smaller than the files, so that every file arrives in many steps.
constexpr std::size_t kSmallStep = 512;

testing::Rgb busy(int x, int y)
{
    return {static_cast<std::uint8_t>(x * 13 + y), static_cast<std::uint8_t>(y * 5),
            static_cast<std::uint8_t>((x ^ y) * 3)};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keeps every row as last sent, and the order in which bands came; may ask for rows far down.
class RowsSink : public RowSink {
public:
    RowsSink(int width, int height, int channels)
        : stride_(static_cast<std::size_t>(width) * channels),
          rows_(static_cast<std::size_t>(height), std::vector<std::uint8_t>(stride_))
    {}
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        firstRows_.push_back(first);
        for (int i = 0; i < count; ++i)
            std::memcpy(rows_[static_cast<std::size_t>(first + i)].data(), rows + stride * static_cast<std::size_t>(i),
                        stride_);
        for (int y = first; y < first + count; ++y)
            if (y >= wanted_.first && y < wanted_.first + wanted_.count)
                ++wantedSent_;
    }
    void advanced(double) override {}
    void pictureLeftIncomplete() override { scansLeftOut_ = true; }
    RowSpan wantedRows() const override
    {
        // Wanted from the moment the decoding from the top has sent `wantedFromBand_` bands, until
        // every wanted row has come once.
        if (static_cast<int>(firstRows_.size()) < wantedFromBand_)
            return {};
        return wantedSent_ < wanted_.count ? wanted_ : RowSpan{};
    }

    bool equals(const Raster& raster) const
    {
        for (int y = 0; y < raster.height(); ++y)
            if (std::memcmp(raster.scanLine(y), rows_[static_cast<std::size_t>(y)].data(), stride_) != 0)
                return false;
        return true;
    }

    std::size_t stride_;
    std::vector<std::vector<std::uint8_t>> rows_;
    std::vector<int> firstRows_;
    RowSpan wanted_;
    int wantedFromBand_ = 0;
    int wantedSent_ = 0;
    bool scansLeftOut_ = false;
};

std::vector<std::uint8_t> cutTo(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct IncomingCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int channels;
};

void PrintTo(const IncomingCase& c, std::ostream* out)
{
    *out << c.what;
}

std::vector<IncomingCase> incomingCases()
{
    const auto baseline = testing::encodeJpeg(160, 400, busy);
    const auto progressive = testing::encodeJpeg(160, 400, busy, {.progressive = true});
    return {
        {"baseline", baseline, 3},
        {"grey", testing::encodeJpeg(160, 400, busy, {.kind = testing::JpegKind::Grey}), 1},
        {"cmyk", testing::encodeJpeg(160, 400, busy, {.kind = testing::JpegKind::Cmyk}), 3},
        {"progressive", progressive, 3},
        {"baseline_cut_in_its_scan", cutTo(baseline, baseline.size() / 2), 3},
        {"progressive_cut_between_scans",
         cutTo(progressive, static_cast<std::size_t>(testing::findMarker(progressive, 0xC4, 2)) + 3), 3},
        {"baseline_without_its_end_marker", cutTo(baseline, baseline.size() - 2), 3},
    };
}

class IncomingFileDecodeTest : public ::testing::TestWithParam<IncomingCase> {
protected:
    testing::TempDir directory;
};

TEST_P(IncomingFileDecodeTest, RowsSentLastEqualAFullDecodeAndTheWholeFileIsReadAfter)
{
    const IncomingCase& c = GetParam();
    const std::string path = directory.file("picture.jpg");
    writeBytes(path, c.bytes);
    IncomingFile file(path, kSmallStep);
    RowsSink sink(160, 400, c.channels);
    ASSERT_TRUE(decodeJpegInBands(file, sink));
    ASSERT_TRUE(file.wholeFileRead());
    EXPECT_EQ(std::memcmp(file.data(), c.bytes.data(), c.bytes.size()), 0);
    EXPECT_TRUE(sink.equals(decodeJpeg(c.bytes.data(), c.bytes.size())));
}

INSTANTIATE_TEST_SUITE_P(Files, IncomingFileDecodeTest, ::testing::ValuesIn(incomingCases()),
                         [](const ::testing::TestParamInfo<IncomingCase>& info) {
                             return std::string(info.param.what);
                         });

// Rows wanted far down come first, from a file in memory or one still being read, whether the
// view moves there at once or once the decoding from the top is well under way (more than one
// skipping step down, which once made the work ahead start over without end).
TEST(JpegRowsAheadTest, WantedRowsFarDownComeFirstAndEqualAFullDecode)
{
    constexpr int height = 12800;
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(64, height, busy);
    const Raster whole = decodeJpeg(bytes.data(), bytes.size());
    testing::TempDir directory;
    const std::string path = directory.file("strip.jpg");
    writeBytes(path, bytes);
    struct Case {
        int wantedFromBand;
        bool fromFile;
    };
    for (const Case& c : {Case{0, false}, Case{0, true}, Case{65, false}, Case{65, true}, Case{130, true}}) {
        const std::string label =
            (c.fromFile ? "file, " : "memory, ") + std::to_string(c.wantedFromBand) + " bands first";
        RowsSink sink(64, height, 3);
        sink.wanted_ = {12000, 100};
        sink.wantedFromBand_ = c.wantedFromBand;
        if (c.fromFile) {
            IncomingFile file(path, kSmallStep);
            ASSERT_TRUE(decodeJpegInBands(file, sink)) << label;
        } else {
            ASSERT_TRUE(decodeJpegInBands(bytes.data(), bytes.size(), sink)) << label;
        }
        ASSERT_GT(static_cast<int>(sink.firstRows_.size()), c.wantedFromBand) << label;
        EXPECT_EQ(sink.firstRows_[static_cast<std::size_t>(c.wantedFromBand)], 12000 / 16 * 16) << label;
        EXPECT_TRUE(sink.equals(whole)) << label;
    }
}

// A view that jumps between two places far down each time it is asked: every jump back up leaves
// the work ahead to start over from the top. That work ends after two passes' worth of rows, and
// the decoding from the top goes on to the end. (A view that never settles is told to stop after
// many questions, so that a decoder that would go on for ever fails here instead.)
TEST(JpegRowsAheadTest, ViewJumpingToAndFroEndsTheWorkAheadAndTheDecodingFinishes)
{
    class JumpingSink : public RowsSink {
    public:
        using RowsSink::RowsSink;
        bool stopRequested() const override { return asked_ > 100000; }
        RowSpan wantedRows() const override { return ++asked_ % 2 == 0 ? RowSpan{12000, 100} : RowSpan{5000, 100}; }

    private:
        mutable long asked_ = 0;
    };
    constexpr int height = 12800;
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(64, height, busy);
    JumpingSink sink(64, height, 3);
    ASSERT_TRUE(decodeJpegInBands(bytes.data(), bytes.size(), sink));
    EXPECT_TRUE(sink.equals(decodeJpeg(bytes.data(), bytes.size())));
}

// A grey picture declaring 4000 x 4000 pixels whose scans would cost twice the work budget (see
// JpegBudget): from memory or from a file arriving in pieces, the rows sent last are the picture
// decodeJpeg gives from the scans within the budget, and the sink is told that scans were left out.
TEST(JpegScanBudgetTest, ScansPastTheBudgetAreLeftOutAlikeFromMemoryAndFromAFile)
{
    constexpr int side = 4000;
    const int copies = 2 * static_cast<int>(maxScanBlocks / ((side / 8) * (side / 8)));
    const std::vector<std::uint8_t> bytes = testing::jpegOfManyScans(testing::JpegKind::Grey, side, side, copies);
    bool scansLeftOut = false;
    const Raster whole = decodeJpeg(bytes.data(), bytes.size(), Raster::maxBytes(), &scansLeftOut);
    ASSERT_TRUE(scansLeftOut);
    testing::TempDir directory;
    const std::string path = directory.file("many-scans.jpg");
    writeBytes(path, bytes);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        RowsSink sink(side, side, 1);
        if (fromFile) {
            IncomingFile file(path, kSmallStep);
            ASSERT_TRUE(decodeJpegInBands(file, sink));
            EXPECT_TRUE(file.wholeFileRead());
        } else {
            ASSERT_TRUE(decodeJpegInBands(bytes.data(), bytes.size(), sink));
        }
        EXPECT_TRUE(sink.equals(whole));
        EXPECT_TRUE(sink.scansLeftOut_);
    }
}

TEST(IncomingFileTest, FileThatShrinksAfterOpeningIsAReadErrorNotAPicture)
{
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(160, 400, busy);
    testing::TempDir directory;
    const std::string path = directory.file("shrinking.jpg");
    writeBytes(path, bytes);
    IncomingFile file(path, kSmallStep);
    std::filesystem::resize_file(path, bytes.size() / 3);
    RowsSink sink(160, 400, 3);
    try {
        decodeJpegInBands(file, sink);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), kStreamReadError);
    }
    EXPECT_FALSE(file.wholeFileRead());
}

// A large file can be opened by its header alone, its bytes left to whoever decodes it. A file
// whose header cannot be read fails at once, with the message a whole read gives.
TEST(JpegImageLargeFileTest, LoadReadsOnlyTheHeaderOfALargeFileAndFailsAsAWholeReadDoes)
{
    testing::TempDir directory;
    // Noise compresses badly, so that the file passes a megabyte.
    const auto noise = [](int x, int y) {
        const unsigned v = static_cast<unsigned>(x * 2654435761u ^ y * 40503u);
        return testing::Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                            static_cast<std::uint8_t>(v >> 16)};
    };
    const std::vector<std::uint8_t> large = testing::encodeJpeg(1600, 1000, noise, {.quality = 95});
    ASSERT_GT(large.size(), std::size_t{1} << 20);
    const std::string path = directory.file("large.jpg");
    writeBytes(path, large);
    JpegImage image;
    image.openFile(path);
    EXPECT_TRUE(image.bytesPending());
    EXPECT_EQ(image.width(), 1600);
    EXPECT_EQ(image.height(), 1000);
    EXPECT_TRUE(image.data().empty());
    std::ostringstream out;
    EXPECT_THROW(image.saveToStream(out), Exception); // never a file of bytes that are not there
    EXPECT_TRUE(out.str().empty());

    IncomingFile& file = *image.incomingFile();
    file.readUpTo(file.size());
    image.keepBytes(file.takeBytes(), false);
    EXPECT_FALSE(image.bytesPending());
    EXPECT_EQ(image.data().size(), large.size());

    // Damage inside the header of a large file: the same message as the bytes read whole give.
    std::vector<std::uint8_t> damaged = large;
    const long frame = testing::findMarker(damaged, 0xC0);
    ASSERT_GT(frame, 0);
    damaged[static_cast<std::size_t>(frame) + 4] = 0xFF; // an impossible sample precision
    const std::string damagedPath = directory.file("damaged.jpg");
    writeBytes(damagedPath, damaged);
    std::string wholeMessage;
    try {
        JpegImage().loadFromMemory(damaged);
    } catch (const Exception& error) {
        wholeMessage = error.what();
    }
    ASSERT_FALSE(wholeMessage.empty());
    try {
        JpegImage fromFile;
        fromFile.openFile(damagedPath);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), wholeMessage);
    }
}

TEST(JpegHeaderLengthTest, EndsAfterTheFirstScanHeaderOrIsZero)
{
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(32, 32, busy);
    const long scan = testing::findMarker(bytes, 0xDA);
    ASSERT_GT(scan, 0);
    const std::size_t scanHeaderEnd = static_cast<std::size_t>(scan) + 2 + ((bytes[scan + 2] << 8) | bytes[scan + 3]);
    EXPECT_EQ(lengthOfHeader(bytes.data(), bytes.size()), scanHeaderEnd);
    EXPECT_EQ(lengthOfHeader(bytes.data(), scanHeaderEnd), scanHeaderEnd);
    EXPECT_EQ(lengthOfHeader(bytes.data(), scanHeaderEnd - 1), 0u);
    const std::uint8_t notJpeg[] = {'B', 'M', 0, 0};
    EXPECT_EQ(lengthOfHeader(notJpeg, sizeof notJpeg), 0u);
}

} // namespace
} // namespace zorvik
