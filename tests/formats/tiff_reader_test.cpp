/*
 * Builds small TIFF pages in memory, has the reader decode them, and checks pixels, row order,
 * page data and refusals. The pixel tests describe a page in TiffPageFields, turn it into bytes
 * with makeTiff and write those to a temporary folder, because Picture loads from a path. Their
 * expected colours come from libtiff's own reading of the same file, so a lossy codec needs no
 * tolerance. The row tests skip Picture and pass the bytes to decodeTiffRows with a RecordingSink,
 * whose answers steer which band comes next and when decoding ends. The last tests cover page
 * numbers and damaged input, where the type of exception, its text and a silent stderr all count.
 */
#include "document/picture.h"
#include "core/picture_errors.h"
#include "formats/picture_formats.h"
#include "formats/tiff/tiff_reader.h"

#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/common/test_tiff.h"

#include <gtest/gtest.h>

#include <set>

namespace zorvik {
namespace {

using testing::TiffPageFields;

// Lays the map out as TIFF stores it: the reds of all entries, then the greens, then the blues.
// The odd multipliers keep the 256 values of a channel distinct at 8 bits, so a wrong index shows
// as a wrong colour. With 1 bit, entry 0 is (0, 255, 0) and entry 1 is (37, 244, 91) before
// widening.
std::vector<std::uint16_t> colourMap(int bits)
{
    const int entries = 1 << bits;
    std::vector<std::uint16_t> map(3 * static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        // Multiplying by 257 repeats the byte in both halves of the 16-bit value, so 37 becomes
        // 0x2525 and 255 becomes 65535; taking the high byte gives the 8-bit value back.
        map[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>((i * 37 % 256) * 257);
        map[static_cast<std::size_t>(entries + i)] = static_cast<std::uint16_t>((255 - i * 11 % 256) * 257);
        map[static_cast<std::size_t>(2 * entries + i)] = static_cast<std::uint16_t>((i * 91 % 256) * 257);
    }
    return map;
}

// One row of the table: the page to write and the pixel format its raster must have once loaded.
// The name also becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
struct KindCase {
    const char* name;
    TiffPageFields fields;
    PixelFormat format;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// Applies the change to a default page and returns it, so that a table row can describe its page
// in a single expression. Fields the change leaves alone keep their defaults.
TiffPageFields page(std::function<void(TiffPageFields&)> change)
{
    TiffPageFields fields;
    change(fields);
    return fields;
}

TiffPageFields bilevel(std::uint16_t compression, std::uint16_t photometric)
{
    // The two arguments are captured by value, and the pattern lambda captures nothing, so the
    // returned fields hold no reference to this call.
    return page([=](TiffPageFields& s) {
        s.bits = 1;
        s.compression = compression;
        s.photometric = photometric;
        // Mixes slanting lines with a grid, giving both long runs and single pixels to code. Row 0
        // is 1 throughout because x * 0 is 0; at (3, 3) the first test gives 1, and at (3, 4)
        // neither holds (12 % 5 is 2), giving 0.
        s.sample = [](int x, int y, int) { return static_cast<std::uint32_t>((x == y % 13) || (x * y) % 5 == 0); };
    });
}

const std::vector<KindCase>& kindCases()
{
    // A local static is built on the first call, so it is ready when the suite below is
    // instantiated during static initialization, whatever the order of other globals.
    static const std::vector<KindCase> cases = {
        {"bilevel_uncompressed", bilevel(COMPRESSION_NONE, PHOTOMETRIC_MINISWHITE), PixelFormat::Bits1},
        {"bilevel_packbits_min_is_black", bilevel(COMPRESSION_PACKBITS, PHOTOMETRIC_MINISBLACK), PixelFormat::Bits1},
        {"bilevel_group3", bilevel(COMPRESSION_CCITTFAX3, PHOTOMETRIC_MINISWHITE), PixelFormat::Bits1},
        {"bilevel_group4", bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE), PixelFormat::Bits1},
        {"bilevel_group4_min_is_black", bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISBLACK), PixelFormat::Bits1},
        {"bilevel_group4_reversed_bits", page([](TiffPageFields& s) {
             // This assignment replaces the whole struct, so changes to single fields have to
             // follow it.
             s = bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE);
             s.fillOrder = FILLORDER_LSB2MSB;
         }),
         PixelFormat::Bits1},
        {"bilevel_group4_one_strip", page([](TiffPageFields& s) {
             s = bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE);
             s.rowsPerStrip = 0;
         }),
         PixelFormat::Bits1},
        {"bilevel_tiles", page([](TiffPageFields& s) {
             s = bilevel(COMPRESSION_PACKBITS, PHOTOMETRIC_MINISWHITE);
             // 40 is two tiles of 16 and half a third, so the last tile in each row reaches past
             // the picture and its surplus columns must be dropped.
             s.width = 40;
             s.tileWidth = 16;
             s.tileLength = 16;
         }),
         PixelFormat::Bits1},
        {"bilevel_palette", page([](TiffPageFields& s) {
             s = bilevel(COMPRESSION_NONE, PHOTOMETRIC_PALETTE);
             // The map needs 2 entries per channel here, 16 at 4 bits and 256 at 8; the argument
             // has to match the page's bits.
             s.colourMap = colourMap(1);
         }),
         PixelFormat::Bits1},
        {"grey8_lzw", page([](TiffPageFields& s) { s.compression = COMPRESSION_LZW; }), PixelFormat::Bits8},
        {"grey8_min_is_white_deflate", page([](TiffPageFields& s) {
             s.compression = COMPRESSION_ADOBE_DEFLATE;
             s.photometric = PHOTOMETRIC_MINISWHITE;
         }),
         PixelFormat::Bits8},
        {"grey16", page([](TiffPageFields& s) {
             // Samples of 16 bits are expected to come out in an 8-bit raster, and those of 2 and
             // 4 bits likewise; bilevel pages alone keep 1 bit.
             s.bits = 16;
             s.sample = [](int x, int y, int) { return std::uint32_t(x * 5003 + y * 1777); };
         }),
         PixelFormat::Bits8},
        {"grey4_one_strip", page([](TiffPageFields& s) {
             s.bits = 4;
             s.rowsPerStrip = 0;
         }),
         PixelFormat::Bits8},
        {"grey2", page([](TiffPageFields& s) { s.bits = 2; }), PixelFormat::Bits8},
        {"grey8_tiles", page([](TiffPageFields& s) {
             // 35 leaves 3 columns in the third tile, so the edge does not fall on a tile border.
             s.width = 35;
             s.tileWidth = 16;
             s.tileLength = 16;
             s.compression = COMPRESSION_ADOBE_DEFLATE;
         }),
         PixelFormat::Bits8},
        {"palette8", page([](TiffPageFields& s) {
             s.photometric = PHOTOMETRIC_PALETTE;
             s.colourMap = colourMap(8);
         }),
         PixelFormat::Bits8},
        {"palette4_lzw", page([](TiffPageFields& s) {
             s.bits = 4;
             s.photometric = PHOTOMETRIC_PALETTE;
             s.colourMap = colourMap(4);
             s.compression = COMPRESSION_LZW;
         }),
         PixelFormat::Bits8},
        {"rgb8_lzw", page([](TiffPageFields& s) {
             s.samples = 3;
             s.photometric = PHOTOMETRIC_RGB;
             s.compression = COMPRESSION_LZW;
         }),
         PixelFormat::Bits24},
        {"rgb16", page([](TiffPageFields& s) {
             s.samples = 3;
             s.bits = 16;
             s.photometric = PHOTOMETRIC_RGB;
             s.sample = [](int x, int y, int c) { return std::uint32_t(x * 4001 + y * 997 + c * 20011); };
         }),
         PixelFormat::Bits24},
        {"rgb_separate_planes", page([](TiffPageFields& s) {
             s.samples = 3;
             s.photometric = PHOTOMETRIC_RGB;
             // Each channel is stored in strips of its own, so the reader has to gather a pixel's
             // three samples from three places.
             s.planar = PLANARCONFIG_SEPARATE;
         }),
         PixelFormat::Bits24},
        {"rgb_tiles", page([](TiffPageFields& s) {
             s.samples = 3;
             s.photometric = PHOTOMETRIC_RGB;
             s.width = 33;
             s.tileWidth = 16;
             s.tileLength = 32;
             s.compression = COMPRESSION_ADOBE_DEFLATE;
         }),
         PixelFormat::Bits24},
        {"rgb_jpeg", page([](TiffPageFields& s) {
             s.samples = 3;
             s.photometric = PHOTOMETRIC_RGB;
             s.compression = COMPRESSION_JPEG;
             // JPEG codes blocks of 8 lines, or 16 where colour is halved vertically, and libtiff
             // wants strips to be a multiple of that height.
             s.rowsPerStrip = 16;
         }),
         PixelFormat::Bits24},
        {"rgba_associated", page([](TiffPageFields& s) {
             s.samples = 4;
             s.photometric = PHOTOMETRIC_RGB;
             s.extraSample = EXTRASAMPLE_ASSOCALPHA;
             s.sample = [](int x, int y, int c) {
                 // Associated alpha means the colours are already multiplied by it, so none may
                 // exceed it; the remainder by a + 1 ensures that. At (1, 2) alpha is 42, red is
                 // 13 and blue is 113 % 43 = 27. Alpha 0 forces the colours to 0.
                 const std::uint32_t a = (x * 40 + y) % 256;
                 return c == 3 ? a : (x * 7 + y * 3 + c * 50) % (a + 1);
             };
         }),
         PixelFormat::Bits24},
        {"rgba_unassociated", page([](TiffPageFields& s) {
             s.samples = 4;
             s.photometric = PHOTOMETRIC_RGB;
             s.extraSample = EXTRASAMPLE_UNASSALPHA;
         }),
         PixelFormat::Bits24},
        {"cmyk", page([](TiffPageFields& s) {
             s.samples = 4;
             // Four ink samples with no extra sample: the fourth is black ink and not alpha, and
             // the result is expected as 24-bit colour.
             s.photometric = PHOTOMETRIC_SEPARATED;
         }),
         PixelFormat::Bits24},
        {"grey_with_alpha", page([](TiffPageFields& s) {
             s.samples = 2;
             s.extraSample = EXTRASAMPLE_UNASSALPHA;
         }),
         PixelFormat::Bits8},
    };
    return cases;
}

class TiffKindTest : public ::testing::TestWithParam<KindCase> {};

// Runs once per table row: writes the page, has libtiff convert it for reference, loads it as a
// Picture and compares the two pixel by pixel.
TEST_P(TiffKindTest, EveryPixelShowsWhatLibtiffsColourReaderShowsAtTheKindsOwnDepth)
{
    const KindCase& c = GetParam();
    testing::TempDir folder;
    const std::string path = folder.file("page.TIF");
    testing::writeBytes(path, testing::makeTiff(c.fields));
    const testing::TiffReference reference = testing::referenceTiff(path);

    Picture picture;
    picture.loadFromFile(path);
    ASSERT_NE(picture.raster(), nullptr);
    const Raster& raster = *picture.raster();
    EXPECT_EQ(picture.format(), &tiffFormat());
    EXPECT_EQ(raster.pixelFormat(), c.format);
    // The sizes must match before the loop, since it indexes the reference with the raster's
    // coordinates.
    ASSERT_EQ(raster.width(), reference.width);
    ASSERT_EQ(raster.height(), reference.height);
    int wrong = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const PaletteEntry shown = raster.pixelColor(x, y);
            // The reference is packed at three bytes a pixel, red first, with no padding between
            // rows: in a page 20 wide, pixel (2, 1) starts at byte 66.
            const std::uint8_t* expected = &reference.rgb[3 * (static_cast<std::size_t>(y) * reference.width + x)];
            // PaletteEntry is filled blue first, hence the reversed indices. Each mismatch is
            // counted, but only the first three are reported, so a wholly wrong page does not
            // flood the log.
            if (shown != PaletteEntry{expected[2], expected[1], expected[0]} && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows rgb(" << int(shown.red) << ", "
                              << int(shown.green) << ", " << int(shown.blue) << "), libtiff rgb(" << int(expected[0])
                              << ", " << int(expected[1]) << ", " << int(expected[2]) << ")";
        }
    EXPECT_EQ(wrong, 0);
}

// The generator puts the case's name in the test's name in place of its index, so a single kind
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Kinds, TiffKindTest, ::testing::ValuesIn(kindCases()),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Where the stored first pixel lands, and which way the stored first row runs from it, as the
// orientation tag defines them: which side of the picture row 0 and column 0 stand for.
TEST(TiffOrientation, EveryOrientationShowsTheStoredRowsTheWayTheTagSays)
{
    // The corner where stored pixel (0, 0) must appear and the step from there to stored pixel (1,
    // 0). When swapped is set, stored rows become columns and the sides trade places.
    struct Case {
        std::uint16_t orientation;
        bool swapped;
        bool startsRight;
        bool startsBottom;
        int stepX;
        int stepY;
    };
    // Orientation 6, for example, turns the 11 x 6 page into 6 x 11: the first pixel lands at (5,
    // 0) and the step (0, 1) puts the second at (5, 1).
    const Case cases[] = {
        {1, false, false, false, 1, 0}, {2, false, true, false, -1, 0}, {3, false, true, true, -1, 0},
        {4, false, false, true, 1, 0},  {5, true, false, false, 0, 1},  {6, true, true, false, 0, 1},
        {7, true, true, true, 0, -1},   {8, true, false, true, 0, -1},
    };
    for (bool bilevelPage : {false, true})
        for (const Case& c : cases) {
            TiffPageFields fields;
            // Unequal sides make a missed swap of width and height visible.
            fields.width = 11;
            fields.height = 6;
            fields.orientation = c.orientation;
            // Only the stored pixels (0, 0) and (1, 0) are dark.
            fields.sample = [bilevelPage](int x, int y, int) -> std::uint32_t {
                const bool dark = y == 0 && x < 2;
                // On the grey page the two pixels are 40 and 100, both below the 128 limit used
                // later but distinguishable; on the bilevel page both are plain 0.
                return bilevelPage ? (dark ? 0 : 1) : (dark ? 40 + 60 * x : 255);
            };
            if (bilevelPage) {
                fields.bits = 1;
                fields.compression = COMPRESSION_CCITTFAX4;
            }
            testing::TempDir folder;
            const std::string path = folder.file("turned.tif");
            testing::writeBytes(path, testing::makeTiff(fields));
            Picture picture;
            picture.loadFromFile(path);
            const Raster& raster = *picture.raster();
            SCOPED_TRACE(::testing::Message()
                         << "orientation " << c.orientation << (bilevelPage ? " bilevel" : " grey"));
            ASSERT_EQ(raster.width(), c.swapped ? 6 : 11);
            ASSERT_EQ(raster.height(), c.swapped ? 11 : 6);
            EXPECT_EQ(raster.pixelFormat(), bilevelPage ? PixelFormat::Bits1 : PixelFormat::Bits8);
            const int x0 = c.startsRight ? raster.width() - 1 : 0;
            const int y0 = c.startsBottom ? raster.height() - 1 : 0;
            int dark = 0;
            for (int y = 0; y < raster.height(); ++y)
                for (int x = 0; x < raster.width(); ++x)
                    dark += raster.pixelColor(x, y).red < 128;
            // Exactly two dark pixels, together with the two positions checked next, leave no room
            // for a stray or repeated one.
            EXPECT_EQ(dark, 2);
            EXPECT_LT(raster.pixelColor(x0, y0).red, 128);
            EXPECT_LT(raster.pixelColor(x0 + c.stepX, y0 + c.stepY).red, 128);
            // Grey levels also show which of the two came first; on a bilevel page they are equal,
            // so there is nothing to compare.
            if (!bilevelPage) {
                EXPECT_LT(raster.pixelColor(x0, y0).red, raster.pixelColor(x0 + c.stepX, y0 + c.stepY).red);
            }
        }
}

// Collects what a reader sends, in the order it sends it, wanting the rows near the end first.
class RecordingSink : public RowSink {
public:
    // The size and format must be those of the page as stored, because storeRows copies rows
    // straight into this raster.
    RecordingSink(int width, int height, PixelFormat format, int wantedFirst)
        : raster_(width, height, format), wantedFirst_(wantedFirst)
    {}
    // Turns true once stopAfter_ calls to storeRows have been recorded; a negative value never
    // stops the reader.
    bool stopRequested() const override { return stopAfter_ >= 0 && static_cast<int>(firsts_.size()) >= stopAfter_; }
    // Copies the raster's own stride from each row, so the sender's rows must be at least that
    // long and must lie inside the raster. One call counts as one band, noted by its first row.
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        firsts_.push_back(first);
        for (int i = 0; i < count; ++i)
            std::memcpy(raster_.scanLine(first + i), rows + i * stride, raster_.stride());
        got_.insert(first);
    }
    void advanced(double) override {}
    RowSpan wantedRows() const override
    {
        // Rounds the wanted row down to the start of its band and asks for that row until the band
        // has arrived, then returns an empty span so the reader picks the order. This relies on
        // bands starting at multiples of bandRows: with 16, row 250 belongs to band 240.
        return got_.count(wantedFirst_ / bandRows * bandRows) ? RowSpan{} : RowSpan{wantedFirst_, 1};
    }

    Raster raster_;
    int wantedFirst_;
    int stopAfter_ = -1;
    // Keeps the order of arrival, repeats included, while got_ holds the distinct band starts for
    // lookup.
    std::vector<int> firsts_;
    std::set<int> got_;
};

TEST(TiffRows, ManyStripsSendTheWantedRowsFirstAndEndAsTheWholeRead)
{
    for (bool tiled : {false, true}) {
        TiffPageFields fields = bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE);
        fields.width = 48;
        fields.height = 300;
        // Strips of 23 rows do not line up with bands of 16: band 240 to 255 needs both the strip
        // of rows 230 to 252 and the one after it.
        fields.rowsPerStrip = 23;
        if (tiled) {
            fields.tileWidth = 32;
            fields.tileLength = 32;
        }
        const std::vector<std::uint8_t> file = testing::makeTiff(fields);
        const TiffPageHeader header = readTiffHeader(file, 0);
        EXPECT_TRUE(header.anyOrder);
        RecordingSink sink(header.width, header.height, header.format, 250);
        ASSERT_TRUE(decodeTiffRows(file, 0, sink));
        // Asserted first because front() on an empty vector is undefined.
        ASSERT_FALSE(sink.firsts_.empty());
        EXPECT_EQ(sink.firsts_.front(), 240) << "tiled " << tiled;
        // 300 rows make 18 full bands of 16 and a last one of 12 rows, 19 in all.
        EXPECT_EQ(sink.got_.size(), 19u);
        const Raster whole = readTiffAsStored(file, 0);
        for (int y = 0; y < whole.height(); ++y)
            ASSERT_EQ(std::memcmp(whole.scanLine(y), sink.raster_.scanLine(y), 6), 0)
                << "row " << y << " tiled " << tiled;
    }
}

// Group 4 codes each row as changes from the row above, so a lone strip can only be decoded from
// its start. The wish for row 90 therefore has no effect, and the bands come as 0, 16 and 32
// before the sink asks to stop and the call returns false.
TEST(TiffRows, OneStripIsReadFromTheTopAndStopsWhenAsked)
{
    TiffPageFields fields = bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE);
    fields.height = 100;
    fields.rowsPerStrip = 0;
    const std::vector<std::uint8_t> file = testing::makeTiff(fields);
    EXPECT_FALSE(readTiffHeader(file, 0).anyOrder);
    RecordingSink sink(fields.width, fields.height, PixelFormat::Bits1, 90);
    sink.stopAfter_ = 3;
    EXPECT_FALSE(decodeTiffRows(file, 0, sink));
    EXPECT_EQ(sink.firsts_, (std::vector<int>{0, 16, 32}));
}

TEST(TiffPages, EachPageOpensWithItsCountAndResolution)
{
    std::vector<TiffPageFields> pages(3);
    for (int i = 0; i < 3; ++i) {
        // Width and horizontal resolution differ per page, so values taken from the wrong page
        // would show: page 2 is 12 wide at 302 by 150.
        pages[i].width = 10 + i;
        pages[i].xResolution = 300.0f + i;
        pages[i].yResolution = 150.0f;
    }
    testing::TempDir folder;
    const std::string path = folder.file("pages.tiff");
    testing::writeBytes(path, testing::makeTiff(pages));
    for (int i = 0; i < 3; ++i) {
        Picture picture;
        picture.loadFromFile(path, i);
        EXPECT_EQ(picture.width(), 10 + i);
        EXPECT_EQ(picture.origin().page, i);
        EXPECT_EQ(picture.origin().pageCount, 3);
        EXPECT_FLOAT_EQ(picture.origin().xResolution, 300.0f + i);
        EXPECT_FLOAT_EQ(picture.origin().yResolution, 150.0f);
    }
    Picture picture;
    // Pages count from 0, so 3 is one past the last; the refused load must also leave the picture
    // empty.
    EXPECT_THROW(picture.loadFromFile(path, 3), InvalidPictureError);
    EXPECT_TRUE(picture.empty());
}

TEST(TiffDamage, DamagedAndHostileFilesAreRefusedWithOneMessageAndNoNoise)
{
    TiffPageFields fields = bilevel(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE);
    fields.width = 200;
    fields.height = 200;
    fields.rowsPerStrip = 50;
    const std::vector<std::uint8_t> good = testing::makeTiff(fields);

    // A page declaring 100000 x 1000000 pixels in a tiny file.
    TiffPageFields huge = fields;
    huge.width = 16;
    huge.height = 16;
    std::vector<std::uint8_t> hostile = testing::makeTiff(huge);
    // Width and length are the first two entries of the first directory, as libtiff writes them.
    const std::uint32_t directory = hostile[4] | hostile[5] << 8 | hostile[6] << 16 | std::uint32_t(hostile[7]) << 24;
    auto setLong = [&](std::size_t entry, std::uint32_t value) {
        // A directory is a 2-byte count followed by 12-byte entries: tag, type, value count and
        // value, at 0, 2, 4 and 8. Entry 1 thus starts 14 bytes in and its value 22 bytes in. The
        // type is set to LONG because 100000 does not fit a 16-bit SHORT.
        const std::size_t at = directory + 2 + 12 * entry;
        hostile[at + 2] = 4; // LONG
        hostile[at + 3] = 0;
        std::memcpy(&hostile[at + 8], &value, 4);
    };
    setLong(0, 100000);
    setLong(1, 1000000);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool mayOpen = false; // changed bytes may still make a picture, only never a crash or noise
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", {good.begin(), good.begin() + 8}},
        {"cut in the strips", {good.begin(), good.begin() + static_cast<long>(good.size() / 3)}},
        {"garbage after the signature", {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
        {"huge declared size", hostile},
    };
    std::vector<std::uint8_t> flipped = good;
    // Starts past the 8-byte header, so the file still passes as a TIFF, and alters every seventh
    // byte up to the middle.
    for (std::size_t i = 16; i < flipped.size() / 2; i += 7)
        flipped[i] ^= 0x5A;
    cases.push_back({"bytes changed", flipped, true});

    testing::TempDir folder;
    for (const Case& c : cases) {
        const std::string path = folder.file("bad.tif");
        testing::writeBytes(path, c.bytes);
        Picture picture;
        ::testing::internal::CaptureStderr();
        // Opening is accepted just where mayOpen is set. Otherwise the load must throw
        // InvalidPictureError with TIFF in its text, or OutOfMemoryError for the huge page, whose
        // 100 billion pixels need 12.5 GB even at one bit each.
        try {
            picture.loadFromFile(path);
            EXPECT_TRUE(c.mayOpen) << c.name << ": opened";
        } catch (const OutOfMemoryError& e) {
            EXPECT_STREQ(c.name, "huge declared size") << e.what();
        } catch (const InvalidPictureError& e) {
            EXPECT_NE(std::string(e.what()).find("TIFF"), std::string::npos) << c.name << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        // libtiff reports to stderr by default, so any text here means its messages got through.
        // Reading the capture also ends it, which must happen in each round before the next one
        // begins.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

} // namespace
} // namespace zorvik
