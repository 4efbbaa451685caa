// PNG and TIFF files cut short, at several places: what they show, read whole and band by band.
// A file cut before any row decodes is refused in the program's words; one cut later shows the
// rows that decoded, blank rows after them, and says it is incomplete.

#include "document/picture.h"
#include "core/picture_errors.h"
#include "formats/png/png_reader.h"
#include "formats/refusal_messages.h"
#include "formats/tiff/tiff_reader.h"

#include "tests/common/temp_dir.h"
#include "tests/common/test_png.h"
#include "tests/common/test_tiff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace zorvik {
namespace {

using testing::TiffPageFields;

// Samples that compress poorly, so that the pixel data is long enough to be cut in.
std::uint32_t noise(int x, int y)
{
    // Multiplication binds tighter than the exclusive or, and unsigned overflow wraps, so the
    // value depends only on x and y. Callers keep just the low bit or low byte of the result.
    std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    v ^= v >> 13;
    return v * 0x5bd1e995u >> 7;
}

// The row limits checked in the tests follow from this height: a third is 66 rows and three
// quarters is 150.
constexpr int kWidth = 64;
constexpr int kHeight = 200;

std::vector<std::uint8_t> noisyPng(bool interlaced)
{
    test::PngFields f;
    f.width = kWidth;
    f.height = kHeight;
    f.colorType = PNG_COLOR_TYPE_RGB;
    f.interlaced = interlaced;
    for (int y = 0; y < kHeight; ++y) {
        // Three samples per pixel, and the sample index rather than the pixel index feeds the
        // noise, so the channels of one pixel differ as well.
        std::vector<std::uint8_t> row(3 * kWidth);
        for (int i = 0; i < 3 * kWidth; ++i)
            row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(noise(i, y));
        f.rows.push_back(row);
    }
    return test::makePng(f);
}

// With 16 rows per strip the 200 rows make 13 strips, the last holding 8 rows. Passing 0 stands
// for a single strip, which directoryFirst writes as the full height.
TiffPageFields noisyBilevel(int rowsPerStrip)
{
    TiffPageFields fields;
    fields.width = kWidth;
    fields.height = kHeight;
    fields.bits = 1;
    fields.compression = COMPRESSION_CCITTFAX4;
    fields.photometric = PHOTOMETRIC_MINISWHITE;
    fields.rowsPerStrip = rowsPerStrip;
    fields.sample = [](int x, int y, int) { return noise(x, y) & 1; };
    return fields;
}

TiffPageFields noisyGrey(std::uint16_t compression)
{
    TiffPageFields fields;
    fields.width = kWidth;
    fields.height = kHeight;
    fields.compression = compression;
    // Five strips of 40 rows. Damage to the last one still leaves rows 0 to 159 intact, which is
    // above the 150 that NearlyEveryRow asks for.
    fields.rowsPerStrip = 40;
    fields.sample = [](int x, int y, int) { return noise(x, y) & 0xFF; };
    return fields;
}

// Low byte first, to match the 'II' byte order mark that directoryFirst writes.
void putShort(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLong(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The page libtiff writes, laid out as scanners often write it: the directory first, the strips
// after it, so that a file cut short keeps its directory.
std::vector<std::uint8_t> directoryFirst(const TiffPageFields& fields)
{
    testing::TempDir folder;
    const std::string path = folder.file("page.tif");
    // libtiff does the encoding. The strips are then read back raw, still compressed, and copied
    // unchanged under the same compression tag, so only the layout of the file differs.
    testing::writeBytes(path, testing::makeTiff(fields));
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    std::vector<std::vector<std::uint8_t>> strips(TIFFNumberOfStrips(tiff));
    for (std::uint32_t i = 0; i < strips.size(); ++i) {
        strips[i].resize(TIFFGetStrileByteCount(tiff, i));
        TIFFReadRawStrip(tiff, i, strips[i].data(), static_cast<tmsize_t>(strips[i].size()));
    }
    TIFFClose(tiff);

    const auto count = static_cast<std::uint32_t>(strips.size());
    // Must equal the number of entry() calls below, because the position of the arrays is computed
    // from it: 8 + 2 + 12 * 9 + 4 = 122. firstStripAt repeats the same arithmetic with its own
    // constants.
    const std::uint16_t entries = 9;
    const std::uint32_t arrays = 8 + 2 + 12 * entries + 4;
    // Each strip needs two 4-byte array elements, an offset and a byte count. With 13 strips the
    // offsets start at 122, the counts at 174 and the pixel data at 226.
    std::uint32_t data = arrays + 8 * count;
    std::vector<std::uint8_t> file = {'I', 'I', 42, 0};
    putLong(file, 8);
    putShort(file, entries);
    // Writes one 12-byte directory entry. A SHORT value may go out as a long here because in
    // little-endian order its two bytes still land first in the value field.
    const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t n, std::uint32_t value) {
        putShort(file, tag);
        putShort(file, type);
        putLong(file, n);
        putLong(file, value);
    };
    // TIFF wants directory entries in ascending tag order, so a new tag has to be inserted at its
    // place. StripOffsets must also stay sixth, where firstStripAt looks for it.
    entry(TIFFTAG_IMAGEWIDTH, TIFF_LONG, 1, static_cast<std::uint32_t>(fields.width));
    entry(TIFFTAG_IMAGELENGTH, TIFF_LONG, 1, static_cast<std::uint32_t>(fields.height));
    entry(TIFFTAG_BITSPERSAMPLE, TIFF_SHORT, 1, fields.bits);
    entry(TIFFTAG_COMPRESSION, TIFF_SHORT, 1, fields.compression);
    entry(TIFFTAG_PHOTOMETRIC, TIFF_SHORT, 1, fields.photometric);
    // A single LONG fits in the entry's value field and is stored there directly; several are
    // stored elsewhere and the entry holds the position of their array. This has to run before the
    // loop below moves data on.
    entry(TIFFTAG_STRIPOFFSETS, TIFF_LONG, count, count == 1 ? data : arrays);
    entry(TIFFTAG_SAMPLESPERPIXEL, TIFF_SHORT, 1, 1);
    entry(TIFFTAG_ROWSPERSTRIP, TIFF_LONG, 1,
          static_cast<std::uint32_t>(fields.rowsPerStrip ? fields.rowsPerStrip : fields.height));
    entry(TIFFTAG_STRIPBYTECOUNTS, TIFF_LONG, count,
          count == 1 ? static_cast<std::uint32_t>(strips[0].size()) : arrays + 4 * count);
    // A zero offset to the next directory ends the chain, so the file has one page.
    putLong(file, 0);
    // Here data goes from the first strip's position to each following one, so the offsets agree
    // with the order in which the strips are appended at the end.
    for (const auto& strip : strips) {
        putLong(file, data);
        data += static_cast<std::uint32_t>(strip.size());
    }
    for (const auto& strip : strips)
        putLong(file, static_cast<std::uint32_t>(strip.size()));
    for (const auto& strip : strips)
        file.insert(file.end(), strip.begin(), strip.end());
    return file;
}

// The bytes of the first strip start right after the directory and its two arrays.
std::size_t firstStripAt(const std::vector<std::uint8_t>& file)
{
    std::uint32_t count = 0;
    // Skips the 8-byte header, the entry count, five whole entries, and the tag and type of the
    // sixth, to reach the number of strips at byte 74. For 13 strips the result is 122 + 104 =
    // 226.
    std::memcpy(&count, &file[8 + 2 + 12 * 5 + 4], 4);
    return 8 + 2 + 12 * 9 + 4 + 8 * (count > 1 ? count : 0);
}

// A sink that keeps the rows and whether it was told the picture is incomplete.
class KeepingSink : public RowSink {
public:
    KeepingSink(int width, int height, PixelFormat format) : raster(width, height, format) {}
    // Never asks to stop, so decoding ends only with the data or an error.
    bool stopRequested() const override { return false; }
    // Copies the raster's own stride from each source row, so the caller's rows must hold at least
    // that many bytes; the two strides may differ. Rows that are never delivered keep what the
    // raster was constructed with.
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        for (int i = 0; i < count; ++i)
            std::memcpy(raster.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), raster.stride());
    }
    void advanced(double) override {}
    void pictureLeftIncomplete() override { incomplete = true; }
    Raster raster;
    bool incomplete = false;
};

// Holds either a picture or the refusal message, as filled in by readBothWays. The incomplete flag
// has meaning only with a picture.
struct Outcome {
    std::optional<Raster> picture; // none when refused
    bool incomplete = false;
    std::string message;
};

// The entry points of one format behind common signatures, so that the same checks serve PNG and
// TIFF. The header function reports size and format through its reference parameters, which are
// needed to build the sink before the bands are decoded.
struct Reader {
    std::function<Raster(std::span<const std::uint8_t>, bool*)> whole;
    std::function<void(std::span<const std::uint8_t>, KeepingSink&)> bands;
    std::function<void(std::span<const std::uint8_t>, int&, int&, PixelFormat&)> header;
};

const Reader pngReader{[](std::span<const std::uint8_t> f, bool* incomplete) { return readPng(f, incomplete); },
                       [](std::span<const std::uint8_t> f, KeepingSink& sink) { decodePngRows(f, sink); },
                       [](std::span<const std::uint8_t> f, int& w, int& h, PixelFormat& format) {
                           const PngHeader header = readPngHeader(f);
                           w = header.width, h = header.height, format = header.format;
                       }};

// Reads page 0, the only one that directoryFirst writes.
const Reader tiffReader{
    [](std::span<const std::uint8_t> f, bool* incomplete) { return readTiffAsStored(f, 0, incomplete); },
    [](std::span<const std::uint8_t> f, KeepingSink& sink) { decodeTiffRows(f, 0, sink); },
    [](std::span<const std::uint8_t> f, int& w, int& h, PixelFormat& format) {
        const TiffPageHeader header = readTiffHeader(f, 0);
        w = header.width, h = header.height, format = header.format;
    }};

// Reads the file whole and in bands; the two must agree on everything.
Outcome readBothWays(const Reader& reader, const std::vector<std::uint8_t>& file, const std::string& name)
{
    Outcome outcome;
    try {
        // A local flag, copied out only after the reader has returned, so a refusal leaves the
        // outcome's own flag false. Other exception types are not caught and fail the test.
        bool incomplete = false;
        Raster picture = reader.whole(file, &incomplete);
        outcome.picture = std::move(picture);
        outcome.incomplete = incomplete;
    } catch (const InvalidPictureError& e) {
        outcome.message = e.what();
    }
    try {
        int width = 0, height = 0;
        PixelFormat format = PixelFormat::Bits24;
        // A refusal while reading the header counts as a refusal of the band reading too, as both
        // calls share this try block.
        reader.header(file, width, height, format);
        KeepingSink sink(width, height, format);
        reader.bands(file, sink);
        // Reaching this line means that the bands did not throw, so the whole reading must not
        // have been refused either.
        EXPECT_TRUE(outcome.picture.has_value()) << name << ": only the bands were read";
        EXPECT_EQ(sink.incomplete, outcome.incomplete) << name;
        // The test for a picture in the loop condition keeps the loop from dereferencing an empty
        // optional after the mismatch above has been reported.
        for (int y = 0; outcome.picture && y < height; ++y)
            EXPECT_EQ(std::memcmp(sink.raster.scanLine(y), outcome.picture->scanLine(y), sink.raster.stride()), 0)
                << name << ": row " << y;
    } catch (const InvalidPictureError& e) {
        EXPECT_FALSE(outcome.picture.has_value()) << name << ": only the whole picture was read";
        // One side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(e.what(), outcome.message) << name;
    }
    return outcome;
}

// Compares full strides, padding included, so both rasters must have the same width and format.
bool sameRow(const Raster& a, const Raster& b, int y)
{
    return std::memcmp(a.scanLine(y), b.scanLine(y), a.stride()) == 0;
}

// Goes by the resulting colour, so it works for palette, grey and RGB rasters alike; blank means
// white.
bool blankRow(const Raster& raster, int y)
{
    for (int x = 0; x < raster.width(); ++x)
        if (raster.pixelColor(x, y) != PaletteEntry{255, 255, 255})
            return false;
    return true;
}

// Each value except Refused also requires the picture to be marked incomplete, even when all of
// its rows are there.
enum class Expect {
    Refused,
    RowsThenBlank,  // the rows up to past the first third, then blank ones (one of them cut in two)
    NearlyEveryRow, // the same, up to past three quarters
    EveryRow,
};

struct CutCase {
    // More than a label: the test searches it for "interlaced" to choose the checks that suit
    // interlaced pictures, so renaming a case can change what is checked.
    std::string name;
    const Reader* reader;
    std::vector<std::uint8_t> sound;
    std::size_t size; // bytes kept
    Expect expect;
    // When left empty for a refused case, the test only asks that the message mentions TIFF.
    std::string message = {};
};

std::vector<CutCase> cutCases()
{
    // The full expected text, so a message passed on from libpng or libtiff in their own wording
    // would not match.
    const std::string pngEndsTooSoon = std::string("Файл PNG повреждён: ") + kReasonEndsTooSoon;
    const std::string tiffEndsTooSoon = std::string("Файл TIFF повреждён: ") + kReasonEndsTooSoon;
    std::vector<CutCase> cases;
    for (const bool interlaced : {false, true}) {
        const std::string kind = interlaced ? "interlaced PNG" : "PNG";
        const std::vector<std::uint8_t> png = noisyPng(interlaced);
        const std::size_t idat = 8 + 25; // the signature and IHDR come first
        // The signature takes 8 bytes and IHDR 25: length, type, 13 bytes of data and checksum. A
        // cut at 20 falls inside that data, after the width and before the height.
        cases.push_back({kind + " cut in its header", &pngReader, png, 20, Expect::Refused, pngEndsTooSoon});
        // Twelve bytes past IHDR hold a chunk's length and type, 8 bytes together, and only 4
        // bytes of its contents, too few for a row.
        cases.push_back({kind + " cut in its first row", &pngReader, png, idat + 12, Expect::Refused, pngEndsTooSoon});
        cases.push_back({kind + " cut in its pixel data", &pngReader, png, png.size() / 2, Expect::RowsThenBlank});
        // The end chunk is 12 bytes long and holds no pixels. Dropping 5 bytes cuts it within its
        // type, and dropping 12 removes it entirely; either way the rows are all there but the
        // file is still incomplete.
        cases.push_back({kind + " cut inside its end chunk", &pngReader, png, png.size() - 5, Expect::EveryRow});
        cases.push_back({kind + " without its end chunk", &pngReader, png, png.size() - 12, Expect::EveryRow});
    }
    struct TiffKind {
        std::string name;
        TiffPageFields fields;
    };
    const TiffKind kinds[] = {{"Group 4 TIFF in strips", noisyBilevel(16)},
                              {"Group 4 TIFF in one strip", noisyBilevel(0)},
                              {"Deflate grey TIFF", noisyGrey(COMPRESSION_ADOBE_DEFLATE)},
                              {"uncompressed grey TIFF", noisyGrey(COMPRESSION_NONE)}};
    for (const TiffKind& kind : kinds) {
        const std::vector<std::uint8_t> tiff = directoryFirst(kind.fields);
        const std::size_t strips = firstStripAt(tiff);
        // Thirty bytes hold the header, the entry count, the first entry and 8 bytes of the
        // second.
        cases.push_back({kind.name + " cut in its directory", &tiffReader, tiff, 30, Expect::Refused, tiffEndsTooSoon});
        cases.push_back(
            {kind.name + " cut before its pixels", &tiffReader, tiff, strips, Expect::Refused, tiffEndsTooSoon});
        // Halves the part after the directory, not the whole file, so the cut lands amid the
        // strips whatever the size of the arrays.
        cases.push_back({kind.name + " cut in its pixel data", &tiffReader, tiff, strips + (tiff.size() - strips) / 2,
                         Expect::RowsThenBlank});
        // One missing byte can harm only the last strip, so the strips before it must come out
        // whole.
        cases.push_back(
            {kind.name + " cut just before its end", &tiffReader, tiff, tiff.size() - 1, Expect::NearlyEveryRow});
    }
    // libtiff itself writes the directory after the strips: cut, such a file has none left.
    const std::vector<std::uint8_t> directoryLast = testing::makeTiff(noisyBilevel(16));
    cases.push_back({"TIFF with its directory last, cut in it", &tiffReader, directoryLast, directoryLast.size() - 1,
                     Expect::Refused});
    return cases;
}

TEST(CutFiles, ShowTheRowsThatDecodedAndSayTheyAreIncompleteOrAreRefusedInOwnWords)
{
    for (const CutCase& c : cutCases()) {
        ASSERT_LT(c.size, c.sound.size()) << c.name;
        // The uncut file is read first, both to show that the sample itself is good and to supply
        // the rows that the cut reading is compared with.
        const Outcome sound = readBothWays(*c.reader, c.sound, c.name + " (whole file)");
        ASSERT_TRUE(sound.picture && !sound.incomplete) << c.name;
        const Outcome cut =
            readBothWays(*c.reader, {c.sound.begin(), c.sound.begin() + static_cast<long>(c.size)}, c.name);
        if (c.expect == Expect::Refused) {
            EXPECT_FALSE(cut.picture.has_value()) << c.name;
            if (!c.message.empty())
                EXPECT_EQ(cut.message, c.message) << c.name;
            else
                EXPECT_NE(cut.message.find("TIFF"), std::string::npos) << c.name << ": " << cut.message;
            // There is no picture to look at after a refusal, and the code below dereferences it.
            continue;
        }
        ASSERT_TRUE(cut.picture.has_value()) << c.name << ": " << cut.message;
        EXPECT_TRUE(cut.incomplete) << c.name;
        const Raster& shown = *cut.picture;
        const int height = shown.height();
        if (c.expect == Expect::EveryRow) {
            for (int y = 0; y < height; ++y)
                ASSERT_TRUE(sameRow(shown, *sound.picture, y)) << c.name << ": row " << y;
            continue;
        }
        // Counts the unbroken run of correct rows from the top; the first row that differs ends
        // it.
        int whole = 0;
        while (whole < height && sameRow(shown, *sound.picture, whole))
            ++whole;
        // PNG interlacing spreads each pass over the full height, so a run of whole rows says
        // nothing here. Odd rows, such as the last one, 199, are filled only by the seventh and
        // final pass.
        if (c.name.find("interlaced") != std::string::npos) {
            // What the first passes give: something in the first row, nothing yet in the last.
            EXPECT_FALSE(blankRow(shown, 0)) << c.name;
            EXPECT_TRUE(blankRow(shown, height - 1)) << c.name;
            continue;
        }
        EXPECT_GT(whole, c.expect == Expect::RowsThenBlank ? height / 3 : height * 3 / 4) << c.name;
        // Row number whole is skipped because the cut may fall inside it, leaving it neither
        // correct nor blank.
        for (int y = whole + 1; y < height; ++y)
            ASSERT_TRUE(blankRow(shown, y)) << c.name << ": row " << y << " after " << whole << " whole ones";
    }
}

// Through the format table, as a pane opens a file: the picture says it is incomplete.
TEST(CutFiles, APictureOpenedFromACutFileSaysItIsIncomplete)
{
    testing::TempDir folder;
    const std::vector<std::uint8_t> png = noisyPng(false);
    const std::vector<std::uint8_t> tiff = directoryFirst(noisyBilevel(16));
    // Each cut file is paired with its whole twin, so a flag that was always set or never set
    // would fail. The PNG loses just its 12-byte end chunk, and the TIFF the last 100 bytes of its
    // strips.
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool incomplete;
    } cases[] = {
        {"whole.png", png, false},
        {"cut.png", {png.begin(), png.end() - 12}, true},
        {"whole.tif", tiff, false},
        {"cut.tif", {tiff.begin(), tiff.end() - 100}, true},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        testing::writeBytes(path, c.bytes);
        // A new Picture for each file, so that no flag carries over from the one before.
        Picture picture;
        picture.loadFromFile(path);
        EXPECT_EQ(picture.incomplete(), c.incomplete) << c.name;
        // A changed picture is no longer what the file gave.
        picture.rasterToChange();
        // The result of rasterToChange is ignored: asking for the raster is enough to clear the
        // flag, even if no pixel is altered.
        EXPECT_FALSE(picture.incomplete()) << c.name;
    }
}

} // namespace
} // namespace zorvik
