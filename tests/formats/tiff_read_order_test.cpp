// A damaged page gives the same rows, or the same refusal, whichever order its strips are read in:
// the whole page from the top, or band by band with the rows in view first.

#include "core/picture_errors.h"
#include "formats/tiff/tiff_reader.h"

#include "tests/common/temp_dir.h"
#include "tests/common/test_tiff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

namespace zorvik {
namespace {

using testing::TiffPageFields;

// Keeps the bands sent and asks for one row until its band has come.
class WantingSink : public RowSink {
public:
    WantingSink(const TiffPageHeader& header, int wanted)
        : raster(header.width, header.height, header.format), wanted_(wanted)
    {}
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        for (int i = 0; i < count; ++i)
            std::memcpy(raster.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), raster.stride());
        firsts.insert(first);
    }
    void advanced(double) override {}
    RowSpan wantedRows() const override
    {
        return firsts.count(wanted_ / bandRows * bandRows) ? RowSpan{} : RowSpan{wanted_, 1};
    }
    Raster raster;
    std::set<int> firsts;

private:
    int wanted_;
};

// Reads the page whole and band by band with row `wanted` first; both must agree.
void expectSameOutcome(const std::vector<std::uint8_t>& file, int page, int wanted, const std::string& name)
{
    const TiffPageHeader header = readTiffHeader(file, page);
    std::optional<Raster> whole;
    try {
        whole = readTiffAsStored(file, page);
    } catch (const InvalidPictureError&) {
    }
    WantingSink sink(header, wanted % header.height);
    bool sent = false;
    try {
        sent = decodeTiffRows(file, page, sink);
    } catch (const InvalidPictureError&) {
    }
    ASSERT_EQ(sent, whole.has_value()) << name;
    if (!whole)
        return;
    for (int y = 0; y < whole->height(); ++y)
        ASSERT_EQ(std::memcmp(whole->scanLine(y), sink.raster.scanLine(y), whole->stride()), 0)
            << name << ": row " << y;
}

// A Group 4 page of three strips whose middle strip is damaged after its first bytes: libtiff
// decodes its first lines and leaves the others unwritten without calling it an error.
std::vector<std::uint8_t> pageWithAStripCutShort()
{
    TiffPageFields fields;
    fields.width = 64;
    fields.height = 48;
    fields.bits = 1;
    fields.compression = COMPRESSION_CCITTFAX4;
    fields.photometric = PHOTOMETRIC_MINISWHITE;
    fields.rowsPerStrip = 16;
    fields.sample = [](int x, int y, int) {
        return static_cast<std::uint32_t>(y < 16 ? x % 3 == 0 : (x + y) % 7 == 0);
    };
    std::vector<std::uint8_t> file = testing::makeTiff(fields);

    testing::TempDir folder;
    const std::string path = folder.file("page.tif");
    testing::writeBytes(path, file);
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    const std::uint64_t offset = TIFFGetStrileOffset(tiff, 1);
    const std::uint64_t bytes = TIFFGetStrileByteCount(tiff, 1);
    TIFFClose(tiff);
    for (std::uint64_t i = offset + bytes / 3; i < offset + bytes; ++i)
        file[i] = 0;
    return file;
}

TEST(TiffReadOrder, AStripDamagedPartWayGivesTheSameRowsReadWholeOrBandsInViewFirst)
{
    const std::vector<std::uint8_t> file = pageWithAStripCutShort();
    for (int wanted : {0, 20, 40})
        expectSameOutcome(file, 0, wanted, "row " + std::to_string(wanted) + " wanted first");
}

// The file the TIFF reader's fuzz target stopped at: its first two bytes choose the page and the
// row wanted first, as the target reads them.
TEST(TiffReadOrder, TheFuzzFindingOfAWholeAndBandedDisagreementAgrees)
{
    const std::filesystem::path path =
        std::filesystem::path(ZORVIK_FIXTURES_DIR) / "fuzz-findings" / "tiff-reader-whole-and-bands-disagree.bin";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no fixtures at " << path;
    const std::vector<std::uint8_t> input = testing::readBytes(path.string());
    ASSERT_GT(input.size(), 2u);
    const std::vector<std::uint8_t> file(input.begin() + 2, input.end());
    expectSameOutcome(file, input[0] % 3, input[1] * 97, "fuzz finding");
}

} // namespace
} // namespace zorvik
