// TIFF and PNG pictures saved from a pane: unchanged, byte for byte as read; turned, in their own
// format and depth, reading back as the turned picture; a many-page file keeping its other pages.

#include "document/picture.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_png.h"
#include "tests/common/test_tiff.h"
#include "tests/ui/pane_form_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zorvik {
namespace {

std::vector<std::uint8_t> bytesOfFile(const std::string& path)
{
    // Binary mode keeps line endings as they are on disk. A file that can't be opened reads as no
    // bytes, which then shows up as a failed comparison rather than an exception.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SavedKind {
    const char* name;
    const char* extension;
    // Kept as a function so that the encoding runs inside the test that uses it, not while the
    // table itself is being built.
    std::function<std::vector<std::uint8_t>()> make;
    PixelFormat format;
};

// GoogleTest finds this by argument type and prints the kind's name in its messages; otherwise it
// would dump the bytes of the struct.
void PrintTo(const SavedKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Makes an 8-bit grey picture with unequal sides, so a quarter turn visibly swaps them. Values
// wrap in the cast: the last pixel is 22 * 11 + 40 * 3 = 362, stored as 106.
std::vector<std::uint8_t> greyPng()
{
    test::PngFields fields;
    fields.width = 23;
    fields.height = 41;
    for (int y = 0; y < fields.height; ++y) {
        fields.rows.emplace_back();
        for (int x = 0; x < fields.width; ++x)
            fields.rows.back().push_back(static_cast<std::uint8_t>(x * 11 + y * 3));
    }
    return test::makePng(fields);
}

const SavedKind kKinds[] = {
    {"tiff_bilevel_group4", "tif",
     [] {
         testing::TiffPageFields fields;
         // 37 is not a multiple of 8, so each packed row ends in a partly used byte: four full
         // bytes and 5 bits.
         fields.width = 37;
         fields.height = 61;
         fields.bits = 1;
         fields.photometric = PHOTOMETRIC_MINISWHITE;
         fields.compression = COMPRESSION_CCITTFAX4;
         fields.xResolution = fields.yResolution = 300;
         // The test is x * (y + 1) % 7 == 0, so column 0 and row 6 are wholly set while row 0 is
         // not, and mixing up rows and columns shows.
         fields.sample = [](int x, int y, int) { return static_cast<std::uint32_t>((x * y + x) % 7 == 0); };
         return testing::makeTiff(fields);
     },
     PixelFormat::Bits1},
    {"tiff_rgb_lzw", "tiff",
     [] {
         testing::TiffPageFields fields;
         fields.samples = 3;
         fields.photometric = PHOTOMETRIC_RGB;
         fields.compression = COMPRESSION_LZW;
         return testing::makeTiff(fields);
     },
     PixelFormat::Bits24},
    {"png_grey", "png", greyPng, PixelFormat::Bits8},
};

class FormatSavingTest : public testing::PaneFormTest, public ::testing::WithParamInterface<SavedKind> {
protected:
    void save(int pane, const std::string& path)
    {
        // The answer has to be queued before the command runs, because the command asks for the
        // file name while it is running.
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        runPaneCommand("сохранить", pane);
    }
    // Refers to the pane's live raster and dereferences it unchecked, so a picture must have been
    // opened in that pane first.
    const Raster& shown(int pane) { return *form.pane(pane).image()->picture().raster(); }
};

TEST_P(FormatSavingTest, UnchangedSavesByteForByteAndTurnedReadsBackTurnedAtItsOwnDepth)
{
    const SavedKind& kind = GetParam();
    const std::string original = directory.file(std::string("original.") + kind.extension);
    const std::vector<std::uint8_t> bytes = kind.make();
    testing::writeBytes(original, bytes);
    open(1, original);
    ASSERT_EQ(shown(1).pixelFormat(), kind.format);

    const std::string copy = directory.file(std::string("copy.") + kind.extension);
    save(1, copy);
    // Equal bytes, not just equal pixels: encoding the picture again could change the compressed
    // stream even where the picture stays the same.
    EXPECT_EQ(bytesOfFile(copy), bytes);

    runPaneCommand("90", 1);
    // A copy, so the comparison below does not depend on what the save does to the pane's own
    // picture.
    const Raster turned = shown(1);
    EXPECT_EQ(turned.pixelFormat(), kind.format);
    const std::string saved = directory.file(std::string("turned.") + kind.extension);
    save(1, saved);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
    Picture reread;
    reread.loadFromFile(saved);
    ASSERT_NE(reread.raster(), nullptr);
    EXPECT_EQ(reread.raster()->pixelFormat(), kind.format);
    ASSERT_EQ(reread.width(), turned.width());
    ASSERT_EQ(reread.height(), turned.height());
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            ASSERT_EQ(reread.raster()->pixelColor(x, y), turned.pixelColor(x, y)) << x << ", " << y;
    // The resolution is compared with the pane's picture after the turn, so the check needs no
    // assumption about the figure each kind starts with.
    EXPECT_FLOAT_EQ(reread.origin().xResolution, form.pane(1).image()->picture().origin().xResolution);
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the kinds
// are named like tiff_rgb_lzw.
INSTANTIATE_TEST_SUITE_P(Kinds, FormatSavingTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SavedKind>& info) { return std::string(info.param.name); });

class ManyPageSavingTest : public testing::PaneFormTest {};

TEST_F(ManyPageSavingTest, ATurnedPageIsSavedAmongItsUnchangedNeighbours)
{
    std::vector<testing::TiffPageFields> pages(3);
    for (int i = 0; i < 3; ++i) {
        // Widths 10, 11 and 12 tell the pages apart, so a page written in the wrong place fails
        // the size checks below.
        pages[static_cast<std::size_t>(i)].width = 10 + i;
        pages[static_cast<std::size_t>(i)].height = 30;
    }
    const std::string path = directory.file("run.tif");
    testing::writeBytes(path, testing::makeTiff(pages));
    open(1, path);
    runPaneCommand("следующая", 1);
    runPaneCommand("90", 1);
    // The save goes back to the very file the pane has open, so the neighbouring pages must
    // survive the replacement of their own source.
    prompts.fileAnswers.push_back(QString::fromStdString(path));
    runPaneCommand("сохранить", 1);
    for (int page = 0; page < 3; ++page) {
        Picture reread;
        reread.loadFromFile(path, page);
        EXPECT_EQ(reread.origin().pageCount, 3);
        // Page index 1 was 11 by 30 and reads 30 by 11 after the turn; pages 0 and 2 keep widths
        // 10 and 12 and height 30.
        EXPECT_EQ(reread.width(), page == 1 ? 30 : 10 + page) << page;
        EXPECT_EQ(reread.height(), page == 1 ? 11 : 30) << page;
    }
    EXPECT_EQ(form.pane(1).frame()->caption().toStdString(), "Файл-1 : " + path + " (стр. 2 из 3)");
}

} // namespace
} // namespace zorvik
