/*
 * Drives the TIFF writer and judges its output with libtiff. Most tests build a raster, pass it
 * through `written()` into memory, store the bytes in a temporary directory and reopen them as an
 * `OpenedTiff`, whose tags and pixels are then compared with the input. Other tests first build an
 * original file, with libtiff or byte by byte, and have one page replaced or added, so that the
 * untouched pages can be compared before and after. The last two feed the writer damaged originals
 * and a stream that takes no bytes, and check the kind of error. The random engines have fixed
 * seeds, so each run sees the same data.
 */
#include "formats/tiff/tiff_writer.h"

#include "common/temp_dir.h"
#include "common/test_jpeg.h"
#include "core/picture_errors.h"
#include "core/raster_rows.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using testing::TempDir;

constexpr PaletteEntry white{255, 255, 255};
constexpr PaletteEntry black{0, 0, 0};

// Read back with libtiff itself from a real file, not through the code under test.
class OpenedTiff {
public:
    // The "c" in the mode turns off libtiff's strip chopping, which would otherwise present a
    // large uncompressed strip as several small ones; the strip counts seen here are thus those in
    // the file. The file name is fixed, so a second object on the same directory overwrites the
    // first one's file: close the first or use another directory.
    OpenedTiff(const TempDir& dir, const std::vector<std::uint8_t>& bytes)
        : tiff_(TIFFOpen(dir.write("back.tif", bytes).c_str(), "rc"))
    {
        if (!tiff_)
            throw std::runtime_error("libtiff cannot open the written file");
    }
    // Needs no null check: the constructor throws on a failed open, and a destructor does not run
    // for an object whose constructor threw.
    ~OpenedTiff() { TIFFClose(tiff_); }
    OpenedTiff(const OpenedTiff&) = delete;
    OpenedTiff& operator=(const OpenedTiff&) = delete;
    TIFF* operator->() const { return tiff_; }
    // Lets the object be passed straight to libtiff calls and to the helpers below, which take a
    // plain TIFF*.
    operator TIFF*() const { return tiff_; }

private:
    TIFF* tiff_;
};

// T must be exactly the type libtiff stores for the tag, such as uint16_t for compression,
// uint32_t for width or float for resolution. The pointer goes through a variadic call, so the
// compiler cannot catch a mismatch and libtiff would write the wrong number of bytes. A tag that
// is not set gives nullopt, which the tests use to check absence.
template <class T>
std::optional<T> field(TIFF* tiff, ttag_t tag)
{
    T value{};
    if (!TIFFGetField(tiff, tag, &value))
        return std::nullopt;
    return value;
}

std::optional<std::string> text(TIFF* tiff, ttag_t tag)
{
    const char* value = nullptr;
    if (!TIFFGetField(tiff, tag, &value) || !value)
        return std::nullopt;
    // Copied because the characters belong to libtiff and do not outlive a change of directory or
    // the closing of the file.
    return std::string(value);
}

// For tags that hold two 16-bit values, which libtiff returns through two pointers in one call;
// `field()` passes only one.
std::optional<std::pair<std::uint16_t, std::uint16_t>> pair(TIFF* tiff, ttag_t tag)
{
    std::uint16_t first = 0, second = 0;
    if (!TIFFGetField(tiff, tag, &first, &second))
        return std::nullopt;
    return std::pair{first, second};
}

// Copies the tables out of libtiff's memory. A page without the tag gives an empty vector, so "no
// shared tables" can be tested with empty().
std::vector<std::uint8_t> jpegTables(TIFF* tiff)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_JPEGTABLES, &size, &data) || !data)
        return {};
    return {data, data + size};
}

// With the default empty original the result is a new file of one page. With an original,
// pageIndex counts from 0, as libtiff's directories do.
std::vector<std::uint8_t> written(const Raster& page, const TiffPageFacts& facts = {},
                                  std::span<const std::uint8_t> original = {}, int pageIndex = 0)
{
    std::ostringstream out;
    writeTiff(page, facts, original, pageIndex, out);
    const std::string bytes = out.str();
    return {bytes.begin(), bytes.end()};
}

// The current page, decoded by libtiff, pixel for pixel against the raster's colours.
void expectPixels(TIFF* tiff, const Raster& raster, const std::string& what)
{
    // A failed ASSERT in this void helper leaves only the helper; the calling test carries on with
    // its next statement.
    ASSERT_EQ(field<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH), static_cast<std::uint32_t>(raster.width())) << what;
    ASSERT_EQ(field<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH), static_cast<std::uint32_t>(raster.height())) << what;
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(raster.width()) *
                                    static_cast<std::size_t>(raster.height()));
    // The final 1 makes libtiff stop at the first decoding error, so a broken strip fails here
    // rather than showing up as wrong pixels. The top-left orientation makes row 0 of the buffer
    // the raster's row 0.
    ASSERT_TRUE(TIFFReadRGBAImageOriented(tiff, static_cast<std::uint32_t>(raster.width()),
                                          static_cast<std::uint32_t>(raster.height()), rgba.data(), ORIENTATION_TOPLEFT,
                                          1))
        << what;
    int wrong = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const std::uint32_t pixel = rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width()) +
                                             static_cast<std::size_t>(x)];
            // PaletteEntry is filled in the order blue, green, red, so the channels are taken from
            // libtiff's packed pixel in that order. Alpha is left out of the comparison.
            const PaletteEntry got{static_cast<std::uint8_t>(TIFFGetB(pixel)),
                                   static_cast<std::uint8_t>(TIFFGetG(pixel)),
                                   static_cast<std::uint8_t>(TIFFGetR(pixel))};
            // The counter rises on each mismatch, but only the first three are reported one by
            // one; the check after the loop gives the total, so a wholly wrong page does not flood
            // the log.
            if (got != raster.pixelColor(x, y) && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0) << what;
}

// The casts keep the low 8 bits of each draw. Values in a braced list are evaluated left to right,
// so a given seed always yields the same palette.
std::vector<PaletteEntry> randomPalette(int entries, std::mt19937& random)
{
    std::vector<PaletteEntry> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                           static_cast<std::uint8_t>(random())});
    return palette;
}

// Random pixels; palette pictures also use indices past the end of a short palette.
Raster randomRaster(int width, int height, PixelFormat format, const std::vector<PaletteEntry>& palette,
                    std::mt19937& random)
{
    Raster raster(width, height, format);
    // Direct-colour rows are filled over the whole stride, so bytes past the last pixel and bits
    // that carry no colour are random too. The writer must not let them reach the picture.
    if (!Raster::isPaletteFormat(format)) {
        for (int y = 0; y < height; ++y)
            for (std::size_t i = 0; i < raster.stride(); ++i)
                raster.scanLine(y)[i] = static_cast<std::uint8_t>(random());
        return raster;
    }
    raster.setPalette(palette);
    // The index range comes from the bit depth, not the palette size: 4 bits give 0 to 15, so a
    // palette of 13 entries is also asked for 13, 14 and 15. `expectPixels()` then requires the
    // file to show the same colour for these as pixelColor() does.
    const int bits = Raster::bitsPerPixel(format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster_rows::writeIndex(raster.scanLine(y), x, bits, static_cast<unsigned>(random() % (1u << bits)));
    return raster;
}

// One input format with its palette, and the tags the writer is expected to choose for it. The
// palette stays empty for direct-colour formats, where `randomRaster()` does not look at it.
struct PageCase {
    const char* name;
    PixelFormat format;
    std::vector<PaletteEntry> palette;
    std::uint16_t compression;
    std::uint16_t photometric;
    std::uint16_t bitsPerSample;
    std::uint16_t samplesPerPixel;
};

TEST(TiffWriter, EveryPixelFormatReadsBackAsTheSamePicture)
{
    // One engine feeds the random palettes in the table and then the pixels of each case in turn,
    // so adding or moving a case changes the data of those after it.
    std::mt19937 random(22);
    // The three Bits1 cases differ only in palette, and that decides the encoding. Pure black and
    // white goes to Group 4, with the photometric tag telling whether index 0 is white or black;
    // any other pair of colours needs a colour map and goes to Deflate.
    const std::vector<PageCase> cases = {
        {"bilevel, white on black",
         PixelFormat::Bits1,
         {white, black},
         COMPRESSION_CCITTFAX4,
         PHOTOMETRIC_MINISWHITE,
         1,
         1},
        {"bilevel, black on white",
         PixelFormat::Bits1,
         {black, white},
         COMPRESSION_CCITTFAX4,
         PHOTOMETRIC_MINISBLACK,
         1,
         1},
        {"two colours",
         PixelFormat::Bits1,
         {{0, 0, 200}, {200, 0, 0}},
         COMPRESSION_ADOBE_DEFLATE,
         PHOTOMETRIC_PALETTE,
         1,
         1},
        {"grey", PixelFormat::Bits8, Raster::greyPalette(256), COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_MINISBLACK, 8, 1},
        {"8-bit palette", PixelFormat::Bits8, randomPalette(200, random), COMPRESSION_ADOBE_DEFLATE,
         PHOTOMETRIC_PALETTE, 8, 1},
        {"4-bit palette", PixelFormat::Bits4, randomPalette(13, random), COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_PALETTE,
         4, 1},
        {"15-bit", PixelFormat::Bits15, {}, COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 3},
        {"16-bit", PixelFormat::Bits16, {}, COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 3},
        {"24-bit", PixelFormat::Bits24, {}, COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 3},
        {"32-bit", PixelFormat::Bits32, {}, COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 3},
    };
    // The two resolutions differ so that swapped axes show, and the unit is centimetres because
    // inch is the TIFF default and would hide a lost tag.
    const TiffPageFacts facts{300, 150, RESUNIT_CENTIMETER};
    TempDir dir;
    for (const PageCase& c : cases) {
        // Tall enough for several strips in every layout, and a width that leaves part of a byte.
        const Raster page = randomRaster(301, 1800, c.format, c.palette, random);
        // Closed at the end of each pass, before the next case writes the same file name again. At
        // 301 pixels wide, a 1-bit row is 37 bytes and 5 bits, and a 4-bit row is 150 bytes and a
        // half.
        OpenedTiff back(dir, written(page, facts));
        EXPECT_EQ(TIFFNumberOfDirectories(back), 1u) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_COMPRESSION), c.compression) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_PHOTOMETRIC), c.photometric) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_BITSPERSAMPLE), c.bitsPerSample) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_SAMPLESPERPIXEL), c.samplesPerPixel) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_ORIENTATION), ORIENTATION_TOPLEFT) << c.name;
        EXPECT_GT(TIFFNumberOfStrips(back), 1u) << c.name;
        EXPECT_EQ(field<float>(back, TIFFTAG_XRESOLUTION), 300.0f) << c.name;
        EXPECT_EQ(field<float>(back, TIFFTAG_YRESOLUTION), 150.0f) << c.name;
        EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_RESOLUTIONUNIT), RESUNIT_CENTIMETER) << c.name;
        expectPixels(back, page, c.name);
    }
}

TEST(TiffWriter, APageWithoutResolutionGetsNoResolutionTags)
{
    TempDir dir;
    OpenedTiff back(dir, written(Raster(5, 3, PixelFormat::Bits24)));
    EXPECT_FALSE(field<float>(back, TIFFTAG_XRESOLUTION));
    EXPECT_FALSE(field<float>(back, TIFFTAG_YRESOLUTION));
}

TEST(TiffWriter, AnUnknownResolutionUnitStillGivesAFileWithTheResolution)
{
    TempDir dir;
    // Unit 9 is outside the values TIFF defines (1 to 3). The resolution must survive while the
    // unit tag is left out.
    OpenedTiff back(dir, written(Raster(5, 3, PixelFormat::Bits24), {120, 120, 9}));
    EXPECT_EQ(field<float>(back, TIFFTAG_XRESOLUTION), 120.0f);
    EXPECT_FALSE(field<std::uint16_t>(back, TIFFTAG_RESOLUTIONUNIT));
}

// The pieces of the current page as stored, and as libtiff decodes them.
std::vector<std::vector<std::uint8_t>> pieces(TIFF* tiff, bool decoded)
{
    const bool tiled = TIFFIsTiled(tiff);
    const std::uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::vector<std::vector<std::uint8_t>> result;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Decoded pieces get a buffer for a full strip or tile, raw ones the exact stored byte
        // count.
        const tmsize_t size = decoded ? (tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff))
                                      : static_cast<tmsize_t>(TIFFGetStrileByteCount(tiff, i));
        std::vector<std::uint8_t> piece(static_cast<std::size_t>(size));
        const tmsize_t got = decoded ? (tiled ? TIFFReadEncodedTile(tiff, i, piece.data(), size)
                                              : TIFFReadEncodedStrip(tiff, i, piece.data(), size))
                                     : (tiled ? TIFFReadRawTile(tiff, i, piece.data(), size)
                                              : TIFFReadRawStrip(tiff, i, piece.data(), size));
        if (got < 0)
            throw std::runtime_error("libtiff cannot read piece " + std::to_string(i));
        // The last strip of a page can be shorter than the buffer. The Group 4 page below has 100
        // rows of 25 bytes in strips of 40 rows, so its strips decode to 1000, 1000 and 500 bytes;
        // without the cut, the last would carry 500 bytes of filler.
        piece.resize(static_cast<std::size_t>(got));
        result.push_back(std::move(piece));
    }
    return result;
}

// Fills and writes rows from the top down, the order libtiff's compressed strips need. For pages
// under 8 bits a pixel, width counts bytes: the 200-pixel bilevel page passes 25.
void writeRows(TIFF* tiff, int width, int height, int bytesPerPixel, std::uint8_t (*sample)(int x, int y, int channel))
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width * bytesPerPixel));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
                row[static_cast<std::size_t>(x * bytesPerPixel + c)] = sample(x, y, c);
        ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0), 1);
    }
}

// Sets the tags common to the test pages; the caller adds the compression and whatever depends on
// it. The description carries the page's index, so a page can be recognised after copying, and the
// page number tag states a total of 5.
void startPage(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::uint16_t bits, std::uint16_t samples,
               std::uint16_t page)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, 5);
    TIFFSetField(tiff, TIFFTAG_IMAGEDESCRIPTION, ("page " + std::to_string(page)).c_str());
}

// Five pages of different kinds, big-endian so that the 16-bit samples only read right when the
// copy keeps the byte order: JPEG (YCbCr) with its tables in every strip, LZW grey with a
// predictor, Group 4 strips, JPEG with shared tables, and Deflate tiles of 16-bit grey with a
// predictor.
std::vector<std::uint8_t> fivePageOriginal(const TempDir& dir)
{
    const std::string path = dir.file("original.tif");
    // In libtiff's mode string "b" asks for big-endian output; it is not the binary flag of fopen.
    TIFF* tiff = TIFFOpen(path.c_str(), "wb");
    if (!tiff)
        throw std::runtime_error("cannot create the original");

    auto jpegPage = [&](std::uint16_t page, bool sharedTables) {
        startPage(tiff, 64, 48, 8, 3, page);
        // Must come before the JPEG colour mode and tables mode: libtiff knows those settings only
        // once the JPEG codec has been chosen. The same holds for the predictor after LZW or
        // Deflate below.
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        // Lets the rows be handed over as RGB, with libtiff converting them to YCbCr as it
        // compresses.
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        if (!sharedTables)
            TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, 0);
        // With libtiff's default 2 x 2 chroma subsampling a JPEG block row covers 16 lines, and
        // strips must be a multiple of that. The 48 rows make three strips.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
        writeRows(tiff, 64, 48, 3, [](int x, int y, int c) {
            return static_cast<std::uint8_t>(c == 0 ? x * 4 : c == 1 ? y * 5 : 128);
        });
        // Ends the page and leaves libtiff with an empty directory, so each page must set all its
        // tags again. The order of these calls fixes the page indices the tests rely on.
        TIFFWriteDirectory(tiff);
    };
    jpegPage(0, false);

    startPage(tiff, 120, 80, 8, 1, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    // The sum reaches 119 + 158 = 277 and wraps to 21, which gives the horizontal predictor a step
    // across the byte range to handle.
    writeRows(tiff, 120, 80, 1, [](int x, int y, int) { return static_cast<std::uint8_t>(x + 2 * y); });
    TIFFWriteDirectory(tiff);

    startPage(tiff, 200, 100, 1, 1, 2);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 40);
    // The value has to be written as a double: libtiff reads this variadic argument as one, and a
    // plain 200 would be misread.
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 200.0);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 200.0);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    writeRows(tiff, 25, 100, 1,
              [](int x, int y, int) { return static_cast<std::uint8_t>((x * 7 + y / 3) % 5 == 0 ? 0xF0 : 0x00); });
    TIFFWriteDirectory(tiff);

    jpegPage(3, true);

    startPage(tiff, 40, 40, 16, 1, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    std::vector<std::uint16_t> tile(16 * 16);
    // A 40 x 40 page in 16 x 16 tiles has 3 x 3 = 9 tiles, those on the right and bottom edges
    // reaching past the picture. The samples are in host order and libtiff swaps them for the
    // file. It may change the buffer while doing so, hence the refill for each tile.
    for (std::uint32_t t = 0; t < TIFFNumberOfTiles(tiff); ++t) {
        for (std::size_t i = 0; i < tile.size(); ++i)
            tile[i] = static_cast<std::uint16_t>(t * 4099 + i * 131);
        TIFFWriteEncodedTile(tiff, t, tile.data(), static_cast<tmsize_t>(tile.size() * 2));
    }
    TIFFWriteDirectory(tiff);
    // Closing flushes the file, so it must happen before the bytes are read back.
    TIFFClose(tiff);
    return testing::readBytes(path);
}

// What must be identical in a page before and after the copy. Equal raw pieces show that the
// compressed data was not encoded again; equal decoded pieces show that the tags, tables and byte
// order around it still fit.
struct StoredPage {
    // Tag values in the fixed order in which `storedPage()` reads them. A missing tag is kept as
    // nullopt, so one that appears or disappears also counts as a difference.
    std::vector<std::optional<std::uint32_t>> layout;
    std::optional<float> xResolution;
    std::optional<std::string> description;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> subsampling;
    std::vector<std::uint8_t> tables;
    std::vector<std::vector<std::uint8_t>> raw, decoded;
    bool operator==(const StoredPage&) const = default;
};

// Leaves the file positioned on the page it read; the replacing test depends on this when it
// checks the page number straight afterwards.
StoredPage storedPage(TIFF* tiff, tdir_t index)
{
    if (!TIFFSetDirectory(tiff, index))
        throw std::runtime_error("no page " + std::to_string(index));
    StoredPage page;
    for (ttag_t tag : {TIFFTAG_BITSPERSAMPLE, TIFFTAG_SAMPLESPERPIXEL, TIFFTAG_PHOTOMETRIC, TIFFTAG_COMPRESSION,
                       TIFFTAG_PREDICTOR, TIFFTAG_PLANARCONFIG})
        page.layout.push_back(field<std::uint16_t>(tiff, tag));
    for (ttag_t tag :
         {TIFFTAG_IMAGEWIDTH, TIFFTAG_IMAGELENGTH, TIFFTAG_ROWSPERSTRIP, TIFFTAG_TILEWIDTH, TIFFTAG_TILELENGTH})
        page.layout.push_back(field<std::uint32_t>(tiff, tag));
    page.xResolution = field<float>(tiff, TIFFTAG_XRESOLUTION);
    page.description = text(tiff, TIFFTAG_IMAGEDESCRIPTION);
    page.subsampling = pair(tiff, TIFFTAG_YCBCRSUBSAMPLING);
    page.tables = jpegTables(tiff);
    page.raw = pieces(tiff, false);
    page.decoded = pieces(tiff, true);
    return page;
}

TEST(TiffWriter, ReplacingOnePageKeepsTheOthersAsStored)
{
    TempDir dir;
    const std::vector<std::uint8_t> originalBytes = fivePageOriginal(dir);
    std::mt19937 random(5);
    const Raster page = randomRaster(50, 30, PixelFormat::Bits24, {}, random);

    OpenedTiff original(dir, originalBytes);
    std::vector<StoredPage> before;
    // Page 1 is skipped because it is the one replaced. Positions in the list therefore differ
    // from page indices: before[2] is page 3, the JPEG page with shared tables.
    for (tdir_t i : {0u, 2u, 3u, 4u})
        before.push_back(storedPage(original, i));
    // These three checks are on the test's own input: if libtiff had stored the pages otherwise,
    // the comparison below would no longer cover both ways of keeping JPEG tables.
    ASSERT_TRUE(before[0].tables.empty()) << "the first JPEG page should keep its tables in its strips";
    ASSERT_FALSE(before[2].tables.empty()) << "the second JPEG page should share its tables";
    ASSERT_EQ(before[2].decoded.size(), 3u);

    const std::vector<std::uint8_t> bytes = written(page, {72, 72, RESUNIT_INCH}, originalBytes, 1);
    // A directory of its own, because the original is still open under the same file name in the
    // first one.
    TempDir backDir;
    OpenedTiff back(backDir, bytes);
    ASSERT_EQ(TIFFNumberOfDirectories(back), 5u);
    EXPECT_TRUE(TIFFIsBigEndian(back));
    int at = 0;
    for (tdir_t i : {0u, 2u, 3u, 4u}) {
        EXPECT_TRUE(storedPage(back, i) == before[static_cast<std::size_t>(at++)]) << "page " << i;
        // The page number is not part of `StoredPage`, so it is compared here on its own.
        EXPECT_EQ(pair(back, TIFFTAG_PAGENUMBER),
                  (std::pair<std::uint16_t, std::uint16_t>(static_cast<std::uint16_t>(i), 5)))
            << "page " << i;
    }
    ASSERT_TRUE(TIFFSetDirectory(back, 1));
    expectPixels(back, page, "new page");
    EXPECT_EQ(field<float>(back, TIFFTAG_XRESOLUTION), 72.0f);
    EXPECT_EQ(pair(back, TIFFTAG_PAGENUMBER), (std::pair<std::uint16_t, std::uint16_t>(1, 5)));
    EXPECT_FALSE(text(back, TIFFTAG_IMAGEDESCRIPTION)) << "the old page's description is not the new picture's";
}

TEST(TiffWriter, APageNumberPastTheLastPageAddsAPage)
{
    TempDir dir;
    const std::vector<std::uint8_t> originalBytes = fivePageOriginal(dir);
    std::mt19937 random(9);
    const Raster page = randomRaster(8, 8, PixelFormat::Bits8, Raster::greyPalette(256), random);
    // Index 9 is far past the five existing pages, yet the new page lands at index 5, with no gap.
    OpenedTiff back(dir, written(page, {}, originalBytes, 9));
    ASSERT_EQ(TIFFNumberOfDirectories(back), 6u);
    // The copied pages keep their descriptions, but the total in their page number tag has to
    // change from 5 to 6.
    for (tdir_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(TIFFSetDirectory(back, i));
        EXPECT_EQ(text(back, TIFFTAG_IMAGEDESCRIPTION), "page " + std::to_string(i));
        EXPECT_EQ(pair(back, TIFFTAG_PAGENUMBER),
                  (std::pair<std::uint16_t, std::uint16_t>(static_cast<std::uint16_t>(i), 6)));
    }
    ASSERT_TRUE(TIFFSetDirectory(back, 5));
    expectPixels(back, page, "added page");
    EXPECT_EQ(pair(back, TIFFTAG_PAGENUMBER), (std::pair<std::uint16_t, std::uint16_t>(5, 6)));
}

// A one-page file in the old JPEG scheme (compression 6), as early scanners wrote it: the page is a
// whole JPEG stream, pointed at by the interchange-format tags. libtiff reads such files but cannot
// write them.
std::vector<std::uint8_t> oldStyleJpegTiff(int width, int height)
{
    const std::vector<std::uint8_t> jpeg = testing::encodeJpeg(width, height, [](int x, int y) {
        return testing::Rgb{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 90};
    });
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    constexpr std::uint16_t shortType = 3, longType = 4;
    // The file is laid out as an 8-byte header, a 2-byte entry count, 11 entries of 12 bytes and a
    // 4-byte link, so the bit depths start at 8 + 2 + 132 + 4 = 146 and the JPEG stream, 6 bytes
    // later, at 152. Adding an entry means raising the count, which moves both offsets.
    const std::uint32_t entries = 11, bitsAt = 8 + 2 + entries * 12 + 4, jpegAt = bitsAt + 6;
    const auto size = static_cast<std::uint32_t>(jpeg.size());
    // TIFF wants entries in ascending tag order. The three bit depths take 6 bytes and do not fit
    // the 4-byte value field, so that entry holds an offset instead. The strip tags (273, 279) and
    // the interchange-format tags (513, 514) describe the same stream.
    const Entry directory[entries] = {
        {256, shortType, 1, static_cast<std::uint32_t>(width)},
        {257, shortType, 1, static_cast<std::uint32_t>(height)},
        {258, shortType, 3, bitsAt},
        {259, shortType, 1, 6},
        {262, shortType, 1, 6},
        {273, longType, 1, jpegAt},
        {277, shortType, 1, 3},
        {278, longType, 1, static_cast<std::uint32_t>(height)},
        {279, longType, 1, size},
        {513, longType, 1, jpegAt},
        {514, longType, 1, size},
    };
    std::vector<std::uint8_t> file;
    // Writes the lowest byte first. In a little-endian file this also puts a short value in the
    // first two bytes of its 4-byte field, so both entry types can share one call.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put('I' | 'I' << 8, 2);
    put(42, 2);
    put(8, 4);
    put(entries, 2);
    for (const Entry& e : directory) {
        put(e.tag, 2);
        put(e.type, 2);
        put(e.count, 4);
        put(e.value, 4);
    }
    // A zero link ends the chain of directories after this single page.
    put(0, 4);
    // The three bit depths that the entry for tag 258 points to; their 6 bytes bring the file to
    // the offset where the JPEG stream must begin.
    for (int i = 0; i < 3; ++i)
        put(8, 2);
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    return file;
}

TEST(TiffWriter, AnOldStyleJpegPageIsWrittenAnewWithTheSamePixels)
{
    const std::vector<std::uint8_t> originalBytes = oldStyleJpegTiff(32, 24);
    TempDir dir;
    std::vector<std::uint32_t> expected(32 * 24);
    {
        // The inner block closes this file before the result is written under the same name in the
        // same directory.
        OpenedTiff original(dir, originalBytes);
        ASSERT_EQ(field<std::uint16_t>(original, TIFFTAG_COMPRESSION), COMPRESSION_OJPEG);
        ASSERT_TRUE(TIFFReadRGBAImageOriented(original, 32, 24, expected.data(), ORIENTATION_TOPLEFT, 1));
    }
    // Index 1 is past the only page, so the new raster is added and the old JPEG page has to be
    // carried over. The checks below read that page, which is the current one right after opening.
    OpenedTiff back(dir, written(Raster(3, 3, PixelFormat::Bits24), {}, originalBytes, 1));
    ASSERT_EQ(TIFFNumberOfDirectories(back), 2u);
    EXPECT_EQ(field<std::uint16_t>(back, TIFFTAG_COMPRESSION), COMPRESSION_ADOBE_DEFLATE);
    std::vector<std::uint32_t> got(32 * 24);
    ASSERT_TRUE(TIFFReadRGBAImageOriented(back, 32, 24, got.data(), ORIENTATION_TOPLEFT, 1));
    EXPECT_EQ(got, expected);
}

// Offset of the value of a one-value tag in the first directory of a little-endian file.
std::size_t firstPageTagValue(const std::vector<std::uint8_t>& file, std::uint16_t tag)
{
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8); };
    std::size_t directory = 0;
    // The four offset bytes fill the low end of the zeroed variable, which yields the right number
    // on a little-endian host.
    std::memcpy(&directory, &file[4], 4);
    // Entries follow the 2-byte count and are 12 bytes each, with the value in the last four. For
    // a directory at 100, the first entry is at 102 and its value at 110.
    for (std::size_t entry = directory + 2; entry < directory + 2 + 12u * u16(directory); entry += 12)
        if (u16(entry) == tag)
            return entry + 8;
    throw std::runtime_error("no such tag");
}

TEST(TiffWriter, ADamagedOriginalIsRefusedWithTheReason)
{
    TempDir dir;
    const std::string path = dir.file("two.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "wl");
    for (std::uint16_t i = 0; i < 2; ++i) {
        startPage(tiff, 64, 4, 8, 1, i);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        writeRows(tiff, 64, 4, 1, [](int x, int y, int) { return static_cast<std::uint8_t>(x * y); });
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    const std::vector<std::uint8_t> good = testing::readBytes(path);

    std::vector<std::uint8_t> stripPastTheEnd = good;
    // Starting at byte 8, a strip of size - 7 bytes ends at size + 1, just one byte beyond the
    // file, so the smallest possible overrun is tested.
    const std::uint32_t tooLong = static_cast<std::uint32_t>(good.size()) - 7; // the strip starts at byte 8
    std::memcpy(&stripPastTheEnd[firstPageTagValue(good, TIFFTAG_STRIPBYTECOUNTS)], &tooLong, 4);
    std::vector<std::uint8_t> lastPageCut(good.begin(), good.end() - 20);
    std::vector<std::uint8_t> directoryPastTheEnd = good;
    // These are the two low bytes of the first directory's offset. It becomes at least 0xFFF0, or
    // 65520, far beyond a file of two pages of 64 x 4 pixels.
    directoryPastTheEnd[4] = 0xF0;
    directoryPastTheEnd[5] = 0xFF;
    const std::string notTiff = "certainly not a picture";

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"not a TIFF file", {notTiff.begin(), notTiff.end()}},
        {"first directory past the end", directoryPastTheEnd},
        {"last page cut off", lastPageCut},
        {"strip past the end", stripPastTheEnd},
    };
    const Raster page(4, 4, PixelFormat::Bits24);
    for (const auto& c : cases) {
        try {
            // Replacing page 1 makes the writer read page 0 for copying, and that is the page
            // whose strip length was altered.
            written(page, {}, c.bytes, 1);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InvalidPictureError& e) {
            // The message must start with this text and then go on, as a bare prefix would give
            // the user no reason. An exception of another type is not caught here and fails the
            // test.
            const std::string prefix = "Файл TIFF повреждён: ";
            EXPECT_EQ(e.message().substr(0, prefix.size()), prefix) << c.name;
            EXPECT_GT(e.message().size(), prefix.size()) << c.name;
        }
    }
    EXPECT_NO_THROW(written(page, {}, good, 1)) << "the undamaged file is the control";
}

// Has no buffer space of its own, so single characters go to overflow() and blocks to xsputn().
// Both must refuse, or part of the output would seem to be written.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(TiffWriter, AStreamThatRefusesTheBytesIsAWriteError)
{
    RefusingBuffer buffer;
    std::ostream out(&buffer);
    try {
        // Calls the writer directly, since `written()` supplies a string stream that takes all the
        // bytes.
        writeTiff(Raster(4, 4, PixelFormat::Bits1), {}, {}, 0, out);
        FAIL() << "no error";
    } catch (const InvalidPictureError&) {
        // Handlers are tried in order, so this one has to precede the one for Exception: an error
        // that matched both would otherwise be judged by its message alone.
        FAIL() << "a write error is not damage";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), kStreamWriteError);
    }
}

} // namespace
} // namespace zorvik
