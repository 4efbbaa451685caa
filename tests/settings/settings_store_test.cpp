/*
 * Runs the INI reader, the INI writer, the writability check and the unique file name helper
 * against real files. Each test gets a fresh scratch directory from the fixture, so no test sees
 * another's files. A typical test writes through writeIniValueIfWritable, then compares the raw
 * bytes of the file and often reads the value back through readIniValue. The byte comparison
 * catches damage to line ends, order and comments that a read alone would miss. Listing the
 * directory afterwards shows whether the check or a failed write left a file behind.
 */
#include "settings/settings_store.h"
#include "os/writable_location.h"

#include "base/exception.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Lists the direct children of the scratch directory by bare name, without going into
    // subdirectories. The set sorts them, so comparisons don't depend on the order the file system
    // returns.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Must stay declared before the two members below: members are initialised in declaration
    // order, and both are taken from it.
    testing::TempDir scratch_;
    const fs::path& dir_ = scratch_.path();
    const std::string settings_ = scratch_.file("zorvik.ini");
};

TEST_F(SettingsStoreTest, FirstRunBuildsTheFileSectionBySection)
{
    writeIniValueIfWritable(settings_, "ABOUT", "About", "Viewer for JPG-files");
    writeIniValueIfWritable(settings_, "ABOUT", "Version", "1.04  (04.07.2006)");
    // The sections don't exist yet, so each read returns the empty default, and writing that back
    // is what creates the section with an empty FileName.
    for (const char* section : {"FILE_1", "FILE_2", "FILE_3"})
        writeIniValueIfWritable(settings_, section, "FileName", readIniValue(settings_, section, "FileName", ""));
    // Three sections follow [ABOUT] by now, so the new key has to be inserted after Version, not
    // appended to the end of the file.
    writeIniValueIfWritable(settings_, "ABOUT", "Quit", "now");

    EXPECT_EQ(readFile(settings_),
              "[ABOUT]\nAbout=Viewer for JPG-files\nVersion=1.04  (04.07.2006)\nQuit=now\n"
              "[FILE_1]\nFileName=\n[FILE_2]\nFileName=\n[FILE_3]\nFileName=\n");
    EXPECT_EQ(entries(), std::set<std::string>{"zorvik.ini"}) << "the probe left something behind";
}

TEST_F(SettingsStoreTest, ValuesAreStoredTrimmedAndOnOneLine)
{
    // The value ends at its first line break and is trimmed there. In the third case "second=line"
    // and "[X]" would otherwise turn into a key and a section of their own. In the last case
    // nothing stands before the break, so the stored value is empty.
    const struct {
        std::string written;
        std::string stored;
    } cases[] = {
        {"  /pictures/a b.jpg  ", "/pictures/a b.jpg"},
        {"", ""},
        {"first line  \r\nsecond=line\n[X]", "first line"},
        {"\nonly after a break", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        writeIniValueIfWritable(settings_, "FILE_1", "FileName", c.written);
        // Every round writes the same key, so the exact match also proves that the old value is
        // replaced and no second line is added.
        EXPECT_EQ(readFile(settings_), "[FILE_1]\nFileName=" + c.stored + "\n");
        // An empty stored value reads as empty; the default is for a key that is absent.
        EXPECT_EQ(readIniValue(settings_, "FILE_1", "FileName", "default"), c.stored);
    }
}

TEST_F(SettingsStoreTest, ReadsAreTrimmedAndCutAt2047Bytes)
{
    // Two ASCII bytes and 1500 two-byte characters, 3002 bytes in all. A cut after 2047 bytes
    // would keep the first byte of a character without its second, so 2046 bytes remain: "ab" and
    // 1022 whole characters.
    const std::string accents = "ab" + [] {
        std::string text;
        for (int i = 0; i < 1500; ++i)
            text += "\xC3\xA9";
        return text;
    }();
    writeFile(settings_,
              "[A]\r\n"
              "spaced=   x y   \r\n"
              "long=" +
                  std::string(5000, 'v') +
                  "\r\n"
                  "spaceAtCut=" +
                  std::string(2046, 'v') +
                  "   tail\r\n"
                  "accents=" +
                  accents + "\r\n");

    EXPECT_EQ(readIniValue(settings_, "A", "spaced", ""), "x y");
    EXPECT_EQ(readIniValue(settings_, "A", "long", ""), std::string(2047, 'v'));
    // The cut leaves 2046 letters and one space, and that space is gone from the result: trimming
    // has to follow the cut.
    EXPECT_EQ(readIniValue(settings_, "A", "spaceAtCut", ""), std::string(2046, 'v'));
    // Byte 2047 is the second half of a character: the whole character goes.
    EXPECT_EQ(readIniValue(settings_, "A", "accents", ""), accents.substr(0, 2046));
}

TEST_F(SettingsStoreTest, MissingOrUnusableFileReadsAsTheTrimmedDefault)
{
    const std::string huge = (dir_ / "huge.ini").string();
    // Starts with a valid section and key, then grows to 17 MiB. The fallback expected below
    // therefore comes from the size, not from a missing key.
    writeFile(huge, "[A]\nk=v\n");
    fs::resize_file(huge, 17 * 1024 * 1024);
    fs::create_directory(dir_ / "adir.ini");
    writeFile(dir_ / "short.ini", "[A]\nk=v\n");

    // In order: no such file, a file too large, a directory, a path below a regular file, a good
    // file without the section, and an empty path.
    const struct {
        std::string path;
        std::string section;
    } cases[] = {
        {settings_, "A"},
        {huge, "A"},
        {(dir_ / "adir.ini").string(), "A"},
        {(dir_ / "short.ini" / "below.ini").string(), "A"},
        {(dir_ / "short.ini").string(), "B"},
        {"", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(readIniValue(c.path, c.section, "k", "  fallback  "), "fallback");
    }
}

TEST_F(SettingsStoreTest, WriteKeepsEveryOtherByteOfAHandEditedFile)
{
    // Mixes what a rewrite could easily lose: a byte order mark, CRLF line ends, comments, spaces
    // around "=", a blank line, a duplicate key and a last line without a line break.
    const std::string before =
        "\xEF\xBB\xBF; hand edited\r\n[ABOUT]\r\nEXE = zorvik\r\n\r\n[file_1]\r\n"
        "# remembered\r\nfilename=/old.jpg\r\nFileName=/shadowed.jpg";
    writeFile(settings_, before);

    // Section and key match without regard to case. The first of the two duplicates is changed and
    // keeps its own spelling, while the later one stays as it was.
    writeIniValueIfWritable(settings_, "FILE_1", "FileName", "/new.jpg");
    // The new key lands after the section's last key and before the blank line, and takes the
    // file's CRLF ending.
    writeIniValueIfWritable(settings_, "ABOUT", "Quit", "later");

    EXPECT_EQ(readFile(settings_),
              "\xEF\xBB\xBF; hand edited\r\n[ABOUT]\r\nEXE = zorvik\r\nQuit=later\r\n\r\n"
              "[file_1]\r\n# remembered\r\nfilename=/new.jpg\r\nFileName=/shadowed.jpg");
    EXPECT_EQ(readIniValue(settings_, "File_1", "FILENAME", ""), "/new.jpg");
}

TEST_F(SettingsStoreTest, UnwritableLocationIsSkippedSilently)
{
    writeFile(dir_ / "plain", "x");
    // A path below a regular file, a path in a directory that doesn't exist, and a blank path.
    for (const std::string& path :
         {(dir_ / "plain" / "zorvik.ini").string(), (dir_ / "missing" / "zorvik.ini").string(), std::string("   ")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(isLocationWritable(path));
        EXPECT_NO_THROW(writeIniValueIfWritable(path, "A", "k", "v"));
    }
    // The "missing" directory must not appear here: a write doesn't create the directories it
    // lacks.
    EXPECT_EQ(entries(), std::set<std::string>{"plain"});
    EXPECT_EQ(readFile(dir_ / "plain"), "x");
}

TEST_F(SettingsStoreTest, FileThatCannotBeWrittenAfterAPassingProbeThrows)
{
    // The directory takes new files, so the probe passes; the settings path itself cannot be
    // written, whoever runs the test.
    fs::create_directory(settings_);
    writeFile(dir_ / "huge.ini", "[A]\nk=v\n");
    fs::resize_file(dir_ / "huge.ini", 17 * 1024 * 1024);

    for (const std::string& path : {settings_, (dir_ / "huge.ini").string()}) {
        SCOPED_TRACE(path);
        // If the check failed here, the write would be skipped silently and the case would prove
        // nothing about the exception.
        ASSERT_TRUE(isLocationWritable(path));
        try {
            writeIniValueIfWritable(path, "A", "k", "v");
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), "Unable to write to " + path);
        }
    }
    EXPECT_TRUE(fs::is_directory(settings_));
    // An unchanged size shows that the refused write did not truncate the file first.
    EXPECT_EQ(fs::file_size(dir_ / "huge.ini"), 17u * 1024 * 1024);
    EXPECT_EQ(entries(), (std::set<std::string>{"zorvik.ini", "huge.ini"}));
}

TEST_F(SettingsStoreTest, ProbeStepsAroundAnExistingProbeFileWithoutTouchingIt)
{
    const fs::path taken = dir_ / "~!789.~~~";
    // The contents are compared at the end, so opening this file for writing would show as plainly
    // as deleting it.
    writeFile(taken, "someone else's");

    EXPECT_EQ(uniqueFileName(taken.string()), (dir_ / "~!789-1.~~~").string());
    EXPECT_TRUE(isLocationWritable(settings_));
    writeIniValueIfWritable(settings_, "A", "k", "v");

    EXPECT_EQ(readFile(taken), "someone else's");
    EXPECT_EQ(entries(), (std::set<std::string>{"~!789.~~~", "zorvik.ini"}));
}

TEST_F(SettingsStoreTest, UniqueFileNamesNumberBeforeTheExtension)
{
    for (const char* name : {"a.txt", "a-1.txt", "noext", "x.d/plain", "x.d/.hidden"}) {
        fs::create_directories((dir_ / name).parent_path());
        writeFile(dir_ / name, "");
    }
    fs::create_directory(dir_ / "folder.jpg");
    const std::string d = dir_.string() + "/";

    // a.txt and a-1.txt are both taken, so the count goes on to 2. The dot in "x.d" belongs to the
    // directory and starts no extension, whereas ".hidden" counts as all extension and gets its
    // number in front. A free name comes back unchanged, and so does one held by a directory.
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {d + "a.txt", d + "a-2.txt"},         {d + "noext", d + "noext-1"},
        {d + "x.d/plain", d + "x.d/plain-1"}, {d + "x.d/.hidden", d + "x.d/-1.hidden"},
        {d + "free.txt", d + "free.txt"},     {d + "folder.jpg", d + "folder.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uniqueFileName(c.path), c.expected) << c.path;

    // Without a directory part the name is looked up where we stand.
    const fs::path previous = fs::current_path();
    // The current directory belongs to the whole process, so it is put back below. The checks
    // between are EXPECT, which lets the restoring line run even after a mismatch.
    fs::current_path(dir_);
    EXPECT_EQ(uniqueFileName("a.txt"), "a-2.txt");
    EXPECT_EQ(uniqueFileName("noext"), "noext-1");
    fs::current_path(previous);
}

TEST_F(SettingsStoreTest, SettingsFileThatIsALinkStaysALink)
{
    fs::create_directory(dir_ / "real");
    writeFile(dir_ / "real" / "zorvik.ini", "[A]\nk=old\n");
    // The target is relative and resolves from the link's own directory. A writer that renamed a
    // new file over the settings path would replace the link and leave the real file old.
    fs::create_symlink("real/zorvik.ini", settings_);

    writeIniValueIfWritable(settings_, "A", "k", "new");

    EXPECT_TRUE(fs::is_symlink(settings_));
    EXPECT_EQ(readFile(dir_ / "real" / "zorvik.ini"), "[A]\nk=new\n");
}

} // namespace
} // namespace zorvik
