/*
 * Checks the table of picture formats, whose rows hold the extensions, MIME types, signature test,
 * dialog filters and operations of each file type. Lookups return pointers into the table, so the
 * tests compare addresses: the row found has to be the very one that bmpFormat() or jpegFormat()
 * names. A Picture remembers the row it was read in or assigned with, and saving goes by that row.
 * Two tests hold the table against data files of the source tree that list the same types.
 */
#include "formats/bmp/bmp_writer.h"
#include "document/picture.h"
#include "core/picture_errors.h"
#include "formats/picture_formats.h"
#include "formats/jpeg/jpeg_picture.h"

#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace zorvik {
namespace {

// Changes the ASCII letters a to z and nothing else, so the result does not depend on the locale.
std::string upperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}

TEST(PictureFormatTable, EveryExtensionFindsItsRowInAnyLetterCase)
{
    for (const PictureFormat& format : pictureFormats()) {
        EXPECT_FALSE(format.extensions.empty()) << format.name;
        EXPECT_FALSE(format.mimeTypes.empty()) << format.name;
        // The lookup gives a single row for an extension, so one that is listed in two rows would
        // fail here for at least one of them.
        for (std::string_view extension : format.extensions) {
            EXPECT_EQ(formatForExtension(extension), &format) << extension;
            EXPECT_EQ(formatForExtension(upperCase(extension)), &format) << extension;
            std::string mixed(extension);
            // Capitalises the first letter only: "jpg" becomes "Jpg".
            mixed[0] = upperCase(mixed.substr(0, 1))[0];
            EXPECT_EQ(formatForExtension(mixed), &format) << mixed;
        }
    }
    // Near misses with a letter too many or too few, a trailing space, or nothing at all. The
    // match has to cover the whole extension, with no prefixes and no trimming.
    for (std::string_view unknown : {"", "tifff", "pn", "jp", "jpgx", "bmp "})
        EXPECT_EQ(formatForExtension(unknown), nullptr) << '"' << unknown << '"';
}

TEST(PictureFormatTable, SignaturesTellTheFormatsFilesApart)
{
    std::ostringstream bmp;
    writeBmp(Raster(3, 2, PixelFormat::Bits24), bmp);
    const std::string bmpText = bmp.str();
    const std::vector<std::uint8_t> bmpBytes(bmpText.begin(), bmpText.end());
    const std::vector<std::uint8_t> jpegBytes = testing::encodeJpeg(4, 4,
                                                                    [](int, int) {
                                                                        return testing::Rgb{1, 2, 3};
                                                                    },
                                                                    {});

    EXPECT_EQ(formatForSignature(bmpBytes), &bmpFormat());
    EXPECT_EQ(formatForSignature(jpegBytes), &jpegFormat());
    // These arrays hold the signature and nothing after it, so recognising a format must not
    // depend on anything later in the file.
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(formatForSignature(png), &pngFormat());
    // TIFF allows both byte orders, and the number 42 is stored as 42, 0 after "II" and as 0, 42
    // after "MM".
    const std::uint8_t tiffs[][4] = {{'I', 'I', 42, 0}, {'M', 'M', 0, 42}};
    for (const auto& tiff : tiffs)
        EXPECT_EQ(formatForSignature(tiff), &tiffFormat());
    // Too short to show any signature whole.
    EXPECT_EQ(formatForSignature(std::span(jpegBytes).first(2)), nullptr);
    EXPECT_EQ(formatForSignature(std::span(bmpBytes).first(1)), nullptr);
    EXPECT_EQ(formatForSignature({}), nullptr);
}

TEST(PictureFormatTable, PicturesKeepTheFormatTheyWereReadIn)
{
    testing::TempDir folder;
    const std::string bmpPath = folder.file("a.Bmp");
    Picture written;
    written.assign(Raster(5, 4, PixelFormat::Bits8));
    // A raster assigned without naming a format takes the BMP row, and so it can be saved straight
    // away.
    EXPECT_EQ(written.format(), &bmpFormat());
    written.saveToFile(bmpPath);
    const std::string jpegPath = folder.file("b.JPEG");
    testing::writeBytes(jpegPath, testing::encodeJpeg(4, 4, [](int, int) { return testing::Rgb{1, 2, 3}; }, {}));

    // The same picture is loaded twice and then cleared, so the format has to be replaced each
    // time and not just set once.
    Picture picture;
    picture.loadFromFile(bmpPath);
    EXPECT_EQ(picture.format(), &bmpFormat());
    picture.loadFromFile(jpegPath);
    EXPECT_EQ(picture.format(), &jpegFormat());
    picture.clear();
    EXPECT_EQ(picture.format(), nullptr);
}

TEST(PictureFormatTable, AFormatWithoutAWriterIsRefusedAndNoFileAppears)
{
    // A row outside the table whose signature test matches nothing and which has null where its
    // writer would be.
    const PictureFormat readOnly{"XYZ",   {"xyz"}, {"image/x-xyz"}, [](std::span<const std::uint8_t>) { return false; },
                                 nullptr, nullptr};
    testing::TempDir folder;
    const std::string path = folder.file("out.xyz");
    Picture picture;
    picture.assign(Raster(2, 2, PixelFormat::Bits24), readOnly);
    try {
        picture.saveToFile(path);
        ADD_FAILURE() << "saved without a writer";
    } catch (const InvalidPictureError& error) {
        // The name in the message is taken from the row, here "XYZ".
        EXPECT_EQ(error.message(), "Запись в формате XYZ не поддерживается");
    }
    // The refusal has to come before the target is opened, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A set, so neither the order of the rows nor a type named twice affects the comparisons.
std::set<std::string> tableMimeTypes()
{
    std::set<std::string> known;
    for (const PictureFormat& format : pictureFormats())
        known.insert(format.mimeTypes.begin(), format.mimeTypes.end());
    return known;
}

// The desktop offers the program for exactly the types it can open.
TEST(PictureFormatTable, TheDesktopEntryListsTheTableMimeTypes)
{
    // The path is built on ZORVIK_SOURCE_DIR, so the test does not depend on the directory it is
    // started from.
    std::ifstream entry(std::string(ZORVIK_SOURCE_DIR) + "/data/zorvik.desktop");
    ASSERT_TRUE(entry) << "no desktop entry";
    std::set<std::string> listed;
    for (std::string line; std::getline(entry, line);) {
        if (!line.starts_with("MimeType="))
            continue;
        // The value is a list separated by semicolons: "MimeType=image/bmp;image/png;" gives two
        // names. Empty pieces, as from a doubled separator, are dropped.
        std::istringstream types(line.substr(line.find('=') + 1));
        for (std::string type; std::getline(types, type, ';');)
            if (!type.empty())
                listed.insert(type);
    }
    // Equality catches both mistakes: a type the program reads but the entry lacks, and one the
    // entry promises but the table does not know.
    EXPECT_EQ(listed, tableMimeTypes());
}

// Software centres show the same types from the AppStream metadata.
TEST(PictureFormatTable, TheAppStreamMetadataListsTheTableMimeTypes)
{
    std::ifstream metadata(std::string(ZORVIK_SOURCE_DIR) + "/data/org.example.zorvik.metainfo.xml");
    ASSERT_TRUE(metadata) << "no AppStream metadata";
    std::set<std::string> listed;
    const std::string open = "<mediatype>", close = "</mediatype>";
    // Expects both tags on one line. For "    <mediatype>image/png</mediatype>" the opening tag is
    // at 4 and is 11 long, so the text starts at 15; the closing tag is at 24, which leaves 24 - 4
    // - 11 = 9 characters.
    for (std::string line; std::getline(metadata, line);)
        if (const auto at = line.find(open); at != std::string::npos)
            listed.insert(line.substr(at + open.size(), line.find(close) - at - open.size()));
    EXPECT_EQ(listed, tableMimeTypes());
}

// The dialogs have offered these filters, in this order, since before the table existed.
TEST(PictureFormatTable, TheDialogFiltersComeFromTheRowsInTheirOrder)
{
    std::vector<std::pair<std::string, bool>> filters;
    // Text and flag are compared as a pair, so a filter that keeps its words but changes its
    // translated flag fails too.
    for (const FileDialogFilter& filter : fileDialogFilters())
        filters.emplace_back(filter.text, filter.translated);
    // JPEG has a separate filter for each extension while TIFF puts both of its own into one, so
    // the number of filters does not equal the number of rows. A vector is used because the order
    // counts.
    const std::vector<std::pair<std::string, bool>> expected = {{"JPEG Image File (*.jpg)", false},
                                                                {"JPEG Image File (*.jpeg)", false},
                                                                {"BMP-файлы (*.bmp)", true},
                                                                {"TIFF-файлы (*.tif *.tiff)", true},
                                                                {"PNG-файлы (*.png)", true}};
    EXPECT_EQ(filters, expected);
    EXPECT_EQ(defaultDialogExtension(), "jpg");
}

// Turns follow the row the file's signature names: a JPEG picture is turned losslessly as a JPEG,
// and refused as a BMP; formats whose edits keep the pixel format are never turned that way.
TEST(PictureFormatTable, TurnsAsTheFileOnDiskDependOnItsRow)
{
    testing::TempDir folder;
    const std::string jpegPath = folder.file("b.jpg");
    testing::writeBytes(jpegPath, testing::encodeJpeg(16, 8, [](int, int) { return testing::Rgb{1, 2, 3}; }, {}));
    Picture picture;
    picture.loadFromFile(jpegPath);
    // A refused turn must leave the picture untouched, for the JPEG turn below starts from the
    // same picture and expects its sides to go from 16x8 to 8x16.
    EXPECT_THROW(bmpFormat().turnAsFile(picture, 90), InvalidCastError);
    EXPECT_THROW(bmpFormat().mirrorAsFile(picture, true), InvalidCastError);
    jpegFormat().turnAsFile(picture, 90);
    EXPECT_EQ(picture.width(), 8);
    EXPECT_EQ(picture.height(), 16);

    Picture bitmap;
    bitmap.assign(Raster(5, 3, PixelFormat::Bits24));
    // The refusal works the other way as well: a plain raster, which has the BMP row by default,
    // cannot be turned as a JPEG.
    EXPECT_THROW(jpegFormat().turnAsFile(bitmap, 90), InvalidCastError);
    bmpFormat().turnAsFile(bitmap, 270);
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_EQ(bitmap.height(), 5);

    // These rows hold null in place of the functions, so code that turns a picture through its row
    // has to test the pointer before calling it.
    for (const PictureFormat* keeping : {&tiffFormat(), &pngFormat()}) {
        EXPECT_TRUE(keeping->editsKeepPixelFormat) << keeping->name;
        EXPECT_EQ(keeping->turnAsFile, nullptr) << keeping->name;
        EXPECT_EQ(keeping->mirrorAsFile, nullptr) << keeping->name;
    }
}

// A label drawn on a JPEG picture is drawn on 24-bit colour and kept; on a raster, on the raster.
TEST(PictureFormatTable, DrawingOnAPictureKeepsWhatWasDrawn)
{
    testing::TempDir folder;
    const std::string jpegPath = folder.file("grey.jpg");
    testing::writeBytes(jpegPath, testing::encodeJpeg(8, 8,
                                                      [](int, int) {
                                                          return testing::Rgb{9, 9, 9};
                                                      },
                                                      {.kind = testing::JpegKind::Grey}));
    Picture picture;
    picture.loadFromFile(jpegPath);
    // Starts at a format that neither picture below has, so a callback that was not called would
    // show up in the check.
    PixelFormat drawnOn = PixelFormat::Bits1;
    drawOnPicture(picture, [&](Raster& raster) {
        drawnOn = raster.pixelFormat();
        raster.scanLine(0)[0] = 0xFF;
    });
    EXPECT_EQ(drawnOn, PixelFormat::Bits24);
    // The byte is compared exactly, which holds because the drawn raster itself is kept. Encoding
    // it as a JPEG and decoding it again could shift the level.
    EXPECT_EQ(jpegImageOf(picture)->bitmap().scanLine(0)[0], 0xFF);

    Picture bitmap;
    bitmap.assign(Raster(4, 4, PixelFormat::Bits8));
    drawOnPicture(bitmap, [&](Raster& raster) {
        drawnOn = raster.pixelFormat();
        raster.scanLine(1)[2] = 7;
    });
    // A raster is handed over in its own format, with no conversion to 24 bits, so the 7 written
    // is a palette index and is found again as one.
    EXPECT_EQ(drawnOn, PixelFormat::Bits8);
    EXPECT_EQ(bitmap.raster()->scanLine(1)[2], 7);

    Picture empty;
    bool drawn = false;
    // With no picture there is nothing to draw on: the callback is left out and no error is
    // raised.
    drawOnPicture(empty, [&](Raster&) { drawn = true; });
    EXPECT_FALSE(drawn);
}

} // namespace
} // namespace zorvik
