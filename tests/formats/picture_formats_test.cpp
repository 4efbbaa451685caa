#include "formats/bmp/bmp_writer.h"
#include "document/picture.h"
#include "core/picture_errors.h"
#include "formats/picture_formats.h"

#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace zorvik {
namespace {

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
        for (std::string_view extension : format.extensions) {
            EXPECT_EQ(formatForExtension(extension), &format) << extension;
            EXPECT_EQ(formatForExtension(upperCase(extension)), &format) << extension;
            std::string mixed(extension);
            mixed[0] = upperCase(mixed.substr(0, 1))[0];
            EXPECT_EQ(formatForExtension(mixed), &format) << mixed;
        }
    }
    for (std::string_view unknown : {"", "tifff", "pn", "jp", "jpgx", "bmp "})
        EXPECT_EQ(formatForExtension(unknown), nullptr) << '"' << unknown << '"';
}

TEST(PictureFormatTable, SignaturesTellTheFormatsFilesApart)
{
    std::ostringstream bmp;
    writeBmp(Raster(3, 2, PixelFormat::Bits24), bmp);
    const std::string bmpText = bmp.str();
    const std::vector<std::uint8_t> bmpBytes(bmpText.begin(), bmpText.end());
    const std::vector<std::uint8_t> jpegBytes =
        testing::encodeJpeg(4, 4, [](int, int) { return testing::Rgb{1, 2, 3}; }, {});

    EXPECT_EQ(formatForSignature(bmpBytes), &bmpFormat());
    EXPECT_EQ(formatForSignature(jpegBytes), &jpegFormat());
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(formatForSignature(png), &pngFormat());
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
    EXPECT_EQ(written.format(), &bmpFormat());
    written.saveToFile(bmpPath);
    const std::string jpegPath = folder.file("b.JPEG");
    testing::writeBytes(jpegPath, testing::encodeJpeg(4, 4, [](int, int) { return testing::Rgb{1, 2, 3}; }, {}));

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
    const PictureFormat readOnly{"XYZ", {"xyz"}, {"image/x-xyz"}, [](std::span<const std::uint8_t>) { return false; },
                                 nullptr, nullptr};
    testing::TempDir folder;
    const std::string path = folder.file("out.xyz");
    Picture picture;
    picture.assign(Raster(2, 2, PixelFormat::Bits24), readOnly);
    try {
        picture.saveToFile(path);
        ADD_FAILURE() << "saved without a writer";
    } catch (const InvalidPictureError& error) {
        EXPECT_EQ(error.message(), "Запись в формате XYZ не поддерживается");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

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
    std::ifstream entry(std::string(ZORVIK_SOURCE_DIR) + "/data/zorvik.desktop");
    ASSERT_TRUE(entry) << "no desktop entry";
    std::set<std::string> listed;
    for (std::string line; std::getline(entry, line);) {
        if (!line.starts_with("MimeType="))
            continue;
        std::istringstream types(line.substr(line.find('=') + 1));
        for (std::string type; std::getline(types, type, ';');)
            if (!type.empty())
                listed.insert(type);
    }
    EXPECT_EQ(listed, tableMimeTypes());
}

// Software centres show the same types from the AppStream metadata.
TEST(PictureFormatTable, TheAppStreamMetadataListsTheTableMimeTypes)
{
    std::ifstream metadata(std::string(ZORVIK_SOURCE_DIR) + "/data/org.example.zorvik.metainfo.xml");
    ASSERT_TRUE(metadata) << "no AppStream metadata";
    std::set<std::string> listed;
    const std::string open = "<mediatype>", close = "</mediatype>";
    for (std::string line; std::getline(metadata, line);)
        if (const auto at = line.find(open); at != std::string::npos)
            listed.insert(line.substr(at + open.size(), line.find(close) - at - open.size()));
    EXPECT_EQ(listed, tableMimeTypes());
}

} // namespace
} // namespace zorvik
