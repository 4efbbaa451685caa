/*
 * Checks how a file's format is recognised from its first bytes. A table of made-up file heads is
 * written to a temporary directory one by one, and formatForFileSignature must return the address
 * of the matching format object, or null for an unknown one. Separate tests cover the name it is
 * given and its effect on the file system: blank names, directories, surrounding spaces, read-only
 * files and pipes.
 */
#include "formats/file_signature.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zorvik {
namespace {

using Bytes = std::vector<unsigned char>;

// Pads a file head with `filler` bytes up to `length`.
Bytes head(Bytes start, std::size_t length = 11, unsigned char filler = 0x20)
{
    // Only ever lengthens: a start longer than length is kept whole. With the defaults, 'B', 'M'
    // becomes 11 bytes, nine of them spaces.
    start.resize(std::max(start.size(), length), filler);
    return start;
}

// The expected format is compared by address, so this relies on each format function returning the
// same object on each call. Null means that the content is not recognised.
struct SignatureCase {
    // Also becomes part of the GoogleTest test name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char* name;
    Bytes content;
    const PictureFormat* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of a dump of the struct's bytes.
void PrintTo(const SignatureCase& c, std::ostream* out)
{
    *out << c.name;
}

class FileSignatureTest : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(FileSignatureTest, ClassifiesByFirstElevenBytes)
{
    testing::TempDir dir;
    // The extension belongs to no format in the table, so the content alone has to decide.
    const std::string path = dir.write("picture.dat", GetParam().content);
    EXPECT_EQ(formatForFileSignature(path), GetParam().expected);
}

// Exactly 11 bytes, the shortest length accepted. The letters stand at positions 6 to 9, where
// withJfifLetters copies them.
const Bytes kJfifHead = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};

Bytes withJfifLetters(Bytes start)
{
    // Padding comes first so that positions 6 to 9 exist even for an empty start. Bytes 0 to 5 of
    // the start are kept, which lets a file carry two signatures at once.
    Bytes bytes = head(std::move(start));
    std::copy(kJfifHead.begin() + 6, kJfifHead.begin() + 10, bytes.begin() + 6);
    return bytes;
}

// Besides one plain head per signature, the table fixes the order of precedence. The JFIF letters
// win over the BMP and TIFF marks, but PCX, DCX and metafile marks win over the letters. Ten bytes
// are too few even with a full signature, and a JPEG whose first segment is Exif is not
// recognised.
INSTANTIATE_TEST_SUITE_P(
    Signatures, FileSignatureTest,
    ::testing::Values(
        SignatureCase{"bmp_11_bytes", head({'B', 'M'}), &bmpFormat()},
        SignatureCase{"bmp_10_bytes_is_too_short", head({'B', 'M'}, 10), nullptr},
        SignatureCase{"bmp_long_file", head({'B', 'M'}, 4000), &bmpFormat()},
        SignatureCase{"tiff_little_endian", head({0x49, 0x49, 0x2A, 0x00}), &tiffFormat()},
        SignatureCase{"tiff_big_endian", head({0x4D, 0x4D, 0x00, 0x2A}), &tiffFormat()},
        SignatureCase{"jpeg_jfif", head(kJfifHead, 600), &jpegFormat()},
        SignatureCase{"jpeg_exif_first", head({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f', 0x00}, 600),
                      nullptr},
        SignatureCase{"jfif_letters_alone", withJfifLetters({}), &jpegFormat()},
        SignatureCase{"png", head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), &pngFormat()},
        SignatureCase{"dcx", head({0xB1, 0x68, 0xDE, 0x3A}), &dcxFormat()},
        SignatureCase{"pcx", head({0x0A, 0x05, 0x01, 0x08}), &pcxFormat()},
        SignatureCase{"placeable_metafile", head({0xD7, 0xCD, 0xC6, 0x9A}), &metafileFormat()},
        SignatureCase{"enhanced_metafile", head({0x01, 0x00, 0x00, 0x00}, 11, 0xAB), &metafileFormat()},
        SignatureCase{"bmp_with_jfif_letters", withJfifLetters({'B', 'M'}), &jpegFormat()},
        SignatureCase{"tiff_with_jfif_letters", withJfifLetters({0x49, 0x49, 0x2A, 0x00}), &jpegFormat()},
        SignatureCase{"pcx_with_jfif_letters", withJfifLetters({0x0A}), &pcxFormat()},
        SignatureCase{"dcx_with_jfif_letters", withJfifLetters({0xB1, 0x68, 0xDE, 0x3A}), &dcxFormat()},
        SignatureCase{"metafile_with_jfif_letters", withJfifLetters({0x01, 0x00, 0x00, 0x00}), &metafileFormat()},
        SignatureCase{"plain_text", head({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), nullptr},
        SignatureCase{"png_but_ten_bytes", head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 10), nullptr},
        SignatureCase{"empty_file", Bytes{}, nullptr}),
    [](const ::testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

TEST(FileSignatureNameTest, BlankMissingAndDirectoryNamesAreUnknown)
{
    testing::TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    // The directory has its own case because Linux lets one be opened for reading and fails only
    // at the read.
    for (const std::string& name : {std::string(), std::string("    "), dir.file("missing.bmp"), dir.file("folder")})
        EXPECT_EQ(formatForFileSignature(name), nullptr) << '"' << name << '"';
}

TEST(FileSignatureNameTest, SurroundingSpacesOfTheNameAreIgnored)
{
    testing::TempDir dir;
    const std::string path = dir.write("a.bmp", head({'B', 'M'}, 64));
    EXPECT_EQ(formatForFileSignature("  " + path + "   "), &bmpFormat());
}

TEST(FileSignatureNameTest, ReadOnlyFileIsClassifiedAndStaysReadOnly)
{
    testing::TempDir dir;
    const std::string path = dir.write("photo.jpg", head(kJfifHead, 64));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    EXPECT_EQ(formatForFileSignature(path), &jpegFormat());

    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// The kernel reports every open, close and attribute change of the file: classifying it must only
// read it, never open it for writing or touch its attributes (which would fail on read-only media).
TEST(FileSignatureNameTest, ClassifyingOnlyReadsTheFile)
{
    testing::TempDir dir;
    const std::string path = dir.write("photo.jpg", head(kJfifHead, 64));
    // Non-blocking, so that the read loop below ends with an error once the queue is empty instead
    // of waiting for more events. The watch is set after the file was written, which keeps the
    // test's own writes out of the record.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(
        ::inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE | IN_ATTRIB | IN_MODIFY),
        0);

    EXPECT_EQ(formatForFileSignature(path), &jpegFormat());

    std::uint32_t seen = 0;
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            seen |= event->mask;
            // Events vary in size: a fixed header followed by len bytes of name, so both must be
            // stepped over to reach the next one.
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watcher);
    // Seeing the open also proves that the watch worked; without it the EXPECT_FALSE checks would
    // pass on an empty record.
    EXPECT_TRUE(seen & IN_OPEN) << "the file was read";
    EXPECT_TRUE(seen & IN_CLOSE_NOWRITE);
    EXPECT_FALSE(seen & IN_CLOSE_WRITE) << "opened for writing";
    EXPECT_FALSE(seen & IN_ATTRIB) << "attributes changed";
    EXPECT_FALSE(seen & IN_MODIFY);
}

TEST(FileSignatureNameTest, FifoIsUnknownAndDoesNotBlock)
{
    testing::TempDir dir;
    const std::string path = dir.file("pipe");
    // No process opens the writing end. An ordinary blocking open for reading would wait for one,
    // so a regression here shows as a hanging test and not as a failed comparison.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(formatForFileSignature(path), nullptr);
}

} // namespace
} // namespace zorvik
