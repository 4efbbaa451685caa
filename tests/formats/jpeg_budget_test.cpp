// Hostile JPEG files: a few bytes that declare an enormous picture, and progressive files that ask
// for endless passes. Decoding either refuses them before the work starts or stays within the one
// budget that covers our raster and libjpeg's own memory together.

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_image.h"
#include "formats/jpeg/jpeg_scan_budget.h"
#include "core/picture_errors.h"
#include "tests/common/case_names.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using testing::encodeJpeg;
using testing::findMarker;

constexpr std::size_t mebibyte = std::size_t{1} << 20;

// A small real picture whose frame header is rewritten to declare width x height: the scan data
// covers a corner only, as in a file made to exhaust the reader.
std::vector<std::uint8_t> declaringSize(bool progressive, int width, int height)
{
    std::vector<std::uint8_t> jpeg = encodeJpeg(16, 16, testing::colourGradient(16, 16), {.progressive = progressive});
    const long frame = findMarker(jpeg, progressive ? 0xC2 : 0xC0);
    EXPECT_GE(frame, 0);
    jpeg[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[frame + 6] = static_cast<std::uint8_t>(height);
    jpeg[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[frame + 8] = static_cast<std::uint8_t>(width);
    return jpeg;
}

std::size_t peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

TEST(JpegBudget, TinyFilesDeclaringFiftyThousandSquareAreSmall)
{
    EXPECT_LT(declaringSize(false, 50000, 50000).size(), 2000u);
    EXPECT_LT(declaringSize(true, 50000, 50000).size(), 2000u);
}

// The progressive file needs all its coefficients (about 7 GB) besides the 7 GB raster: more than
// any machine's budget, which is at most 8 GiB.
TEST(JpegBudget, ProgressiveFiftyThousandSquareIsRefusedBeforeAnyWork)
{
    const std::vector<std::uint8_t> jpeg = declaringSize(true, 50000, 50000);
    const std::size_t before = peakResidentBytes();
    try {
        decodeJpeg(jpeg.data(), jpeg.size());
        FAIL() << "decoded";
    } catch (const OutOfMemoryError& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("50000 x 50000"), std::string::npos) << refusal.what();
    }
    EXPECT_THROW(readJpegHeader(jpeg.data(), jpeg.size()), OutOfMemoryError);
    EXPECT_LT(peakResidentBytes() - before, 16 * mebibyte);
}

// The baseline file needs only its 7 GB raster; with the default budget it is refused up front
// wherever a quarter of the memory is less than that, which is every machine under 28 GB.
TEST(JpegBudget, BaselineFiftyThousandSquareIsRefusedByTheDefaultBudgetBelowItsRaster)
{
    const std::size_t raster = std::size_t{50000} * 50000 * 3;
    if (Raster::maxBytes() >= raster)
        GTEST_SKIP() << "this machine's budget holds a 50000 x 50000 raster";
    const std::vector<std::uint8_t> jpeg = declaringSize(false, 50000, 50000);
    const std::size_t before = peakResidentBytes();
    EXPECT_THROW(decodeJpeg(jpeg.data(), jpeg.size()), OutOfMemoryError);
    EXPECT_LT(peakResidentBytes() - before, 16 * mebibyte);
}

struct BudgetCase {
    const char* what;
    bool progressive;
    int side;
    std::size_t budget;
    bool fits;
};

void PrintTo(const BudgetCase& c, std::ostream* out)
{
    *out << c.what;
}

class JpegBudgetCases : public ::testing::TestWithParam<BudgetCase> {};

// A 2000 x 2000 colour raster takes 12 MB; a progressive file's coefficients take another 12 MB at
// 4:2:0 sampling. The peak memory of the process grows by no more than the budget.
TEST_P(JpegBudgetCases, DecodesWithinTheBudgetOrRefusesUpFront)
{
    const BudgetCase& c = GetParam();
    const std::vector<std::uint8_t> jpeg = declaringSize(c.progressive, c.side, c.side);
    const std::size_t before = peakResidentBytes();
    if (c.fits) {
        const Raster raster = decodeJpeg(jpeg.data(), jpeg.size(), c.budget);
        EXPECT_EQ(raster.width(), c.side);
        EXPECT_EQ(raster.height(), c.side);
    } else {
        EXPECT_THROW(readJpegHeader(jpeg.data(), jpeg.size(), c.budget), OutOfMemoryError);
        EXPECT_THROW(decodeJpeg(jpeg.data(), jpeg.size(), c.budget), OutOfMemoryError);
    }
    EXPECT_LE(peakResidentBytes() - before, c.budget);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, JpegBudgetCases,
    ::testing::Values(BudgetCase{"baseline_50000_square_in_256MB", false, 50000, 256 * mebibyte, false},
                      BudgetCase{"progressive_50000_square_in_256MB", true, 50000, 256 * mebibyte, false},
                      BudgetCase{"baseline_2000_square_in_16MB", false, 2000, 16 * mebibyte, true},
                      BudgetCase{"progressive_2000_square_in_16MB", true, 2000, 16 * mebibyte, false},
                      BudgetCase{"progressive_2000_square_in_32MB", true, 2000, 32 * mebibyte, true}),
    testing::NameByWhat{});

bool samePixels(const Raster& a, const Raster& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.stride() != b.stride())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.scanLine(y), b.scanLine(y), a.stride()) != 0)
            return false;
    return true;
}

// A grey picture declaring 4000 x 4000 pixels, 250000 blocks, with so many AC scans (some 170 KB)
// that reading every scan would cost twice the budget. The decoder reads the scans that fit
// and shows them: the same picture as a file that ends after them (the copies alternate, so only
// the parity of their number matters; the file of two or three copies has the same last scan). The
// picture then counts as incomplete, like a file cut short.
TEST(JpegBudget, ScansPastTheWorkBudgetAreLeftOutAndTheFirstOnesShown)
{
    constexpr int side = 4000;
    constexpr std::uint64_t blocksPerScan = (side / 8) * (side / 8);
    const int copiesRead = static_cast<int>(maxScanBlocks / blocksPerScan) - 1; // after the DC scan
    const int copies = 2 * copiesRead + 1; // the file's last copy is the other picture's
    const std::vector<std::uint8_t> jpeg = testing::jpegOfManyScans(testing::JpegKind::Grey, side, side, copies);

    JpegImage image;
    image.loadFromMemory(jpeg);
    EXPECT_FALSE(image.incomplete()); // nothing tells before the decoding
    const Raster& shown = image.bitmap();
    EXPECT_TRUE(image.incomplete());
    const auto endingAfter = [](int copies) {
        const std::vector<std::uint8_t> shorter = testing::jpegOfManyScans(testing::JpegKind::Grey, side, side, copies);
        bool leftOut = true;
        Raster raster = decodeJpeg(shorter.data(), shorter.size(), Raster::maxBytes(), &leftOut);
        EXPECT_FALSE(leftOut);
        return raster;
    };
    EXPECT_TRUE(samePixels(shown, endingAfter(2 + copiesRead % 2)));
    EXPECT_FALSE(samePixels(shown, endingAfter(3 - copiesRead % 2)));
}

// The ordinary progression of libjpeg's encoder, ten scans, stays far below the cap.
TEST(JpegBudget, OrdinaryProgressiveFileDecodes)
{
    const std::vector<std::uint8_t> jpeg =
        encodeJpeg(300, 200, testing::colourGradient(300, 200), {.progressive = true});
    const Raster raster = decodeJpeg(jpeg.data(), jpeg.size());
    EXPECT_EQ(raster.width(), 300);
    EXPECT_EQ(raster.height(), 200);
}

// The picture as libjpeg alone decodes it, row after row to the end: what the decoder must match.
std::vector<std::uint8_t> decodedByLibjpegAlone(const std::vector<std::uint8_t>& jpeg, int& components)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    components = info.output_components;
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(components);
    std::vector<std::uint8_t> pixels(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
    return pixels;
}

// A file cut off part way: the rows after the cut are filled in as grey without being decoded, and
// the picture is the same, pixel for pixel, as libjpeg's own decoding of every row.
TEST(JpegBudget, RowsAfterTheDataRanOutAreTheGreyLibjpegWouldDecode)
{
    for (const testing::JpegKind kind : {testing::JpegKind::Colour, testing::JpegKind::Grey}) {
        SCOPED_TRACE(kind == testing::JpegKind::Grey ? "grey" : "colour");
        std::vector<std::uint8_t> jpeg = encodeJpeg(48, 400, testing::colourGradient(48, 400), {.kind = kind});
        const long scan = findMarker(jpeg, 0xDA);
        ASSERT_GT(scan, 0);
        jpeg.resize(static_cast<std::size_t>(scan) + (jpeg.size() - static_cast<std::size_t>(scan)) / 3);

        int components = 0;
        const std::vector<std::uint8_t> expected = decodedByLibjpegAlone(jpeg, components);
        const Raster raster = decodeJpeg(jpeg.data(), jpeg.size());
        ASSERT_EQ(raster.height(), 400);
        const std::size_t rowBytes = 48 * static_cast<std::size_t>(components);
        int greyRows = 0;
        for (int y = 0; y < raster.height(); ++y) {
            const std::uint8_t* want = expected.data() + rowBytes * static_cast<std::size_t>(y);
            ASSERT_TRUE(std::equal(want, want + rowBytes, raster.scanLine(y))) << "row " << y;
            greyRows += std::all_of(want, want + rowBytes, [](std::uint8_t v) { return v == 128; });
        }
        EXPECT_GT(greyRows, 200) << "the cut left too little grey to test the fill";
        EXPECT_LT(greyRows, 400);
    }
}

} // namespace
} // namespace zorvik
