/*
 * Loads, copies and saves pictures through real files in a temporary folder and checks what is
 * left on disk and in the picture. Two helpers build small BMP and JPEG files in memory; the tests
 * write them out, read them through Picture, and compare pixels, saved bytes or the wording of the
 * error. The fixture owns the folder, so its file list also shows whether a temporary file was
 * left over. Two tests near the end bypass Picture and call the atomic writer directly.
 */
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "document/picture.h"
#include "document/placeholder_picture.h"
#include "formats/picture_formats.h"
#include "core/picture_errors.h"
#include "os/atomic_file.h"
#include "formats/jpeg/jpeg_picture.h"

#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace zorvik {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Entries are blue, green, red, so the marked corner pixel is blue 10, green 20, red 30. The
// failed load test looks for this colour to recognise the picture.
std::vector<std::uint8_t> bmpBytes(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    raster.setPixelColor(0, 0, {10, 20, 30});
    std::ostringstream out;
    writeBmp(raster, out);
    const std::string text = out.str();
    return {text.begin(), text.end()};
}

// The gradient steps by 8 for each pixel and wraps to 0 at pixel 32; the sizes used here stop at 7
// * 8 = 56.
std::vector<std::uint8_t> jpegBytes(int width, int height)
{
    const auto colourAt = [](int x, int y) {
        return testing::Rgb{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 90};
    };
    return testing::encodeJpeg(width, height, colourAt, {.quality = 95});
}

// Catches just the given error type, so an exception of another type escapes and fails the calling
// test. With no exception the returned text matches no expected message, and the comparison shows
// why it failed.
template <typename Error>
std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return "(no error)";
}

class PictureFiles : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the checks on the complete list of
    // names start from an empty folder.
    testing::TempDir folder;
};

TEST_F(PictureFiles, KindComesFromTheExtensionInAnyLetterCase)
{
    struct Case {
        const char* name;
        bool jpeg;
    };
    for (const Case c :
         {Case{"a.jpg", true}, Case{"b.JPEG", true}, Case{"c.JpG", true}, Case{"d.bmp", false}, Case{"e.BMP", false}}) {
        writeBytes(folder.file(c.name), c.jpeg ? jpegBytes(8, 6) : bmpBytes(8, 6));
        Picture picture;
        picture.loadFromFile(folder.file(c.name));
        // Exactly one of the two forms is present after a load: the compressed image for a JPEG,
        // the raster for a BMP.
        EXPECT_EQ(jpegImageOf(picture) != nullptr, c.jpeg) << c.name;
        EXPECT_EQ(picture.raster() != nullptr, !c.jpeg) << c.name;
        EXPECT_EQ(picture.width(), 8);
        EXPECT_EQ(picture.height(), 6);
    }
    // The content is not consulted: BMP bytes under a JPEG name fail as a JPEG.
    writeBytes(folder.file("bitmap.jpg"), bmpBytes(2, 2));
    Picture picture;
    EXPECT_THROW(picture.loadFromFile(folder.file("bitmap.jpg")), JpegError);
}

TEST_F(PictureFiles, CopiesOfACompressedPictureDecodeApart)
{
    writeBytes(folder.file("a.jpg"), jpegBytes(8, 6));
    Picture original;
    original.loadFromFile(folder.file("a.jpg"));
    Picture copy = original;
    ASSERT_NE(copy.encoded(), nullptr);
    EXPECT_NE(copy.encoded(), original.encoded());
    EXPECT_EQ(copy.format(), original.format());
    // Asking for the raster is what decodes the copy. The next line then proves that the original
    // did not get decoded with it, and the second half of the test needs the copy in this decoded
    // state.
    ASSERT_NE(copy.encoded()->decodedRaster(), nullptr);
    EXPECT_FALSE(original.encoded()->decoded());

    // Assigned over a raster, the copy takes what was decoded along, and the source keeps it too.
    Picture assigned;
    assigned.assign(Raster(2, 2, PixelFormat::Bits8));
    assigned = copy;
    ASSERT_NE(assigned.encoded(), nullptr);
    EXPECT_EQ(assigned.raster(), nullptr);
    EXPECT_TRUE(assigned.encoded()->decoded());
    EXPECT_TRUE(copy.encoded()->decoded());
    EXPECT_EQ(assigned.width(), 8);
    EXPECT_EQ(assigned.height(), 6);
}

TEST_F(PictureFiles, PlaceholderIsAWhiteJpegPictureSavedAsOne)
{
    Picture placeholder = whitePlaceholderPicture(4);
    EXPECT_EQ(placeholder.format(), &jpegFormat());
    ASSERT_NE(jpegImageOf(placeholder), nullptr);
    EXPECT_TRUE(jpegImageOf(placeholder)->modified());
    const Raster* white = placeholder.encoded()->decodedRaster();
    ASSERT_NE(white, nullptr);
    ASSERT_EQ(white->width(), 4);
    ASSERT_EQ(white->height(), 4);
    // Row 3, pixel 3, last of its three bytes: offset 11, the end of the last row of a 4 x 4
    // picture.
    EXPECT_EQ(white->scanLine(3)[3 * 3 + 2], 255);

    // Written as a JPEG whatever the name says.
    placeholder.saveToFile(folder.file("white.bmp"));
    // FF D8 is the marker that starts every JPEG stream.
    const std::vector<std::uint8_t> saved = readBytes(folder.file("white.bmp"));
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[0], 0xFF);
    EXPECT_EQ(saved[1], 0xD8);
}

TEST_F(PictureFiles, UnknownExtensionsAreNamedInTheMessage)
{
    struct Case {
        const char* name;
        const char* message;
    };
    // The extension runs from the last dot of the file name, is quoted as typed, and a dot in a
    // folder name does not count. None of these files exists, so the extension must be judged
    // before the file is opened, or the error would be a FileOpenError.
    const Case cases[] = {
        {"photo.gif", "Unknown picture file extension (.gif)"},
        {"icon.ICO", "Unknown picture file extension (.ICO)"},
        {"drawing.wmf", "Unknown picture file extension (.wmf)"},
        {"noextension", "Unknown picture file extension (.)"},
        {"trailingdot.", "Unknown picture file extension (.)"},
        {"dir.jpg/inside", "Unknown picture file extension (.)"},
        {"archive.bmp.gz", "Unknown picture file extension (.gz)"},
    };
    for (const Case& c : cases) {
        Picture picture;
        EXPECT_EQ(messageOf<InvalidPictureError>([&] { picture.loadFromFile(folder.file(c.name)); }), c.message);
    }
}

TEST_F(PictureFiles, MissingOrUnreadableFilesCannotBeOpened)
{
    // On Linux a folder can be opened for reading and fails at the first read, so it takes a
    // different path from a missing file yet must give the same message.
    std::filesystem::create_directory(folder.file("folder.bmp"));
    for (const std::string& path :
         {folder.file("missing.bmp"), folder.file("missing.jpg"), folder.file("folder.bmp")}) {
        Picture picture;
        EXPECT_EQ(messageOf<FileOpenError>([&] { picture.loadFromFile(path); }), "Cannot open file " + path);
    }
}

TEST_F(PictureFiles, FailedLoadKeepsThePreviousPicture)
{
    writeBytes(folder.file("good.bmp"), bmpBytes(5, 4));
    // Nine rows of 27 bytes padded to 28 make 252 bytes, so half the file still has its headers
    // and breaks off among the rows.
    std::vector<std::uint8_t> damaged = bmpBytes(9, 9);
    damaged.resize(damaged.size() / 2);
    writeBytes(folder.file("damaged.bmp"), damaged);
    writeBytes(folder.file("garbage.jpg"), {1, 2, 3, 4});

    Picture picture;
    picture.loadFromFile(folder.file("good.bmp"));
    // The four names fail at different stages: in the rows, in the JPEG data, at opening and at
    // the extension. One picture goes through them all, so each failure must leave it whole for
    // the next.
    for (const char* name : {"damaged.bmp", "garbage.jpg", "missing.bmp", "odd.gif"}) {
        EXPECT_THROW(picture.loadFromFile(folder.file(name)), Exception) << name;
        ASSERT_NE(picture.raster(), nullptr) << name;
        EXPECT_EQ(picture.width(), 5);
        EXPECT_EQ(picture.raster()->pixelColor(0, 0), (PaletteEntry{10, 20, 30}));
    }
}

TEST_F(PictureFiles, EmptyPictureWritesNothing)
{
    Picture picture;
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
    picture.saveToFile(folder.file("nothing.bmp"));
    // Assigning a raster without pixels also counts as empty, and saving it creates no file.
    picture.assign(Raster());
    picture.saveToFile(folder.file("nothing.jpg"));
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(PictureFiles, SavesInItsOwnKindWhateverTheExtension)
{
    const std::vector<std::uint8_t> jpeg = jpegBytes(8, 8);
    writeBytes(folder.file("in.jpg"), jpeg);
    Picture picture;
    picture.loadFromFile(folder.file("in.jpg"));
    picture.saveToFile(folder.file("out.bmp"));
    EXPECT_EQ(readBytes(folder.file("out.bmp")), jpeg);

    writeBytes(folder.file("in.bmp"), bmpBytes(3, 3));
    // The same picture now changes from JPEG to BMP; what it saves follows the latest load.
    picture.loadFromFile(folder.file("in.bmp"));
    picture.saveToFile(folder.file("out.jpg"));
    EXPECT_EQ(readBytes(folder.file("out.jpg")), bmpBytes(3, 3));
    picture.saveToFile(folder.file("no extension"));
    EXPECT_EQ(readBytes(folder.file("no extension")), bmpBytes(3, 3));
}

TEST_F(PictureFiles, ReplacingAFileKeepsItsPermissionsAndFollowsLinks)
{
    writeBytes(folder.file("target.bmp"), {0});
    ::chmod(folder.file("target.bmp").c_str(), 0640);
    // The relative target is resolved from the folder of the link, not from the working directory.
    // A save that renamed over the link itself would turn it into a plain file.
    std::filesystem::create_symlink("target.bmp", folder.file("link.bmp"));
    Picture picture;
    // The pointer and the size come from two equal temporaries, which both live until the whole
    // statement ends.
    picture.assign(readBmp(bmpBytes(2, 2).data(), bmpBytes(2, 2).size()));
    picture.saveToFile(folder.file("link.bmp"));

    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.bmp")));
    EXPECT_EQ(readBytes(folder.file("target.bmp")), bmpBytes(2, 2));
    struct stat status {};
    ASSERT_EQ(::stat(folder.file("target.bmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.bmp", "target.bmp"}));
}

TEST_F(PictureFiles, NamesAtTheLengthLimitCanBeSaved)
{
    // 251 + 4 = 255 bytes, the usual limit for one file name on Linux. A temporary name made by
    // adding to the full target name would be too long.
    const std::string name = std::string(251, 'n') + ".bmp";
    Picture picture;
    picture.assign(Raster(2, 2, PixelFormat::Bits24));
    picture.saveToFile(folder.file(name));
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
}

TEST_F(PictureFiles, UncreatableFilesGiveTheCreateMessage)
{
    Picture picture;
    picture.assign(Raster(2, 2, PixelFormat::Bits24));
    // /proc accepts no new files, not even from root.
    for (const std::string& path :
         {folder.file("no/such/folder.bmp"), std::string("/proc/zorvik-picture.bmp"), folder.path().string()}) {
        EXPECT_EQ(messageOf<FileOpenError>([&] { picture.saveToFile(path); }), "Cannot create file " + path);
    }
    // Root ignores permission bits, so the folder without write permission would not stop the save
    // there.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(folder.file("locked"));
        ::chmod(folder.file("locked").c_str(), 0555);
        const std::string path = folder.file("locked/x.bmp");
        EXPECT_EQ(messageOf<FileOpenError>([&] { picture.saveToFile(path); }), "Cannot create file " + path);
    }
}

// A write that fails halfway (here: the file size limit, as a full disk would) leaves the old file as
// it was and no temporary file behind.
TEST_F(PictureFiles, FailedSaveLeavesTheOldFileIntact)
{
    const std::vector<std::uint8_t> old = bmpBytes(2, 2);
    writeBytes(folder.file("keep.bmp"), old);
    Picture picture;
    // 200 * 200 * 3 = 120000 bytes of pixels, far above the limit of 4096 set below.
    picture.assign(Raster(200, 200, PixelFormat::Bits24));

    std::string message;
    {
        // The limit lasts to the end of this block. The message is kept outside it so that the
        // checks, and whatever they print, run with normal limits again.
        const testing::FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.inForce());
        try {
            picture.saveToFile(folder.file("keep.bmp"));
        } catch (const Exception& error) {
            message = error.message();
        }
    }

    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(readBytes(folder.file("keep.bmp")), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.bmp"});
}

TEST_F(PictureFiles, WriterExceptionRemovesTheTemporaryFile)
{
    writeBytes(folder.file("keep.jpg"), {1, 2, 3});
    // The writer's own exception must come through with its type unchanged, after the partly
    // written temporary file is gone.
    EXPECT_THROW(writeFileAtomically(folder.file("keep.jpg"),
                                     [](std::ostream& out) {
                                         out << "partial";
                                         throw JpegError("JPEG error #1");
                                     }),
                 JpegError);
    EXPECT_EQ(readBytes(folder.file("keep.jpg")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.jpg"});
}

TEST_F(PictureFiles, NewFilesFollowTheUmask)
{
    // The umask belongs to the whole process, so it is put back before any check can leave the
    // test. New files get 0666 without the bits of 027, which is 0640.
    const mode_t previous = ::umask(027);
    writeFileAtomically(folder.file("new.bmp"), [](std::ostream& out) { out << "x"; });
    ::umask(previous);
    struct stat status {};
    ASSERT_EQ(::stat(folder.file("new.bmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

} // namespace
} // namespace zorvik
