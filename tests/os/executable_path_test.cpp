/*
 * Checks helpers that split a path as plain text, one that tells whether a regular file exists,
 * and the functions that say where the running program lies. The splitting works on fixed rows and
 * needs no real files, while the last test relies on the build placing this program at tests/os
 * under ZORVIK_BINARY_DIR with the name test_os.
 */
#include "os/executable_path.h"
#include "os/file_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace zorvik {
namespace {

struct PathCase {
    std::string path;
    std::string fileName;
    std::string directory;
    std::string withoutExtension;
    std::string extension;
};

TEST(FilePathTest, SplitsAtTheLastSlashAndTheFileNamesLastDot)
{
    // In /opt/app.d/zorvik the only dot lies before the last slash, so there is no extension. In
    // /x/.hidden the leading dot counts, which leaves just /x/ without it.
    const PathCase cases[] = {
        {"/usr/bin/zorvik.bin", "zorvik.bin", "/usr/bin/", "/usr/bin/zorvik", ".bin"},
        {"zorvik", "zorvik", "", "zorvik", ""},
        {"/opt/app.d/zorvik", "zorvik", "/opt/app.d/", "/opt/app.d/zorvik", ""},
        {"/x/archive.tar.gz", "archive.tar.gz", "/x/", "/x/archive.tar", ".gz"},
        {"/x/.hidden", ".hidden", "/x/", "/x/", ".hidden"},
        {"/x/", "", "/x/", "/x/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileNamePart(c.path), c.fileName);
        EXPECT_EQ(directoryPart(c.path), c.directory);
        EXPECT_EQ(withExtension(c.path, ""), c.withoutExtension);
        EXPECT_EQ(fileExtension(c.path), c.extension);
    }
    EXPECT_EQ(withExtension("/x/a.jpeg", ".bmp"), "/x/a.bmp");
    EXPECT_EQ(withExtension("/x.d/a", ".bmp"), "/x.d/a.bmp");
}

TEST(FilePathTest, FileExistsOnlyForRegularFiles)
{
    const std::filesystem::path directory = std::filesystem::temp_directory_path();
    // The process id keeps two runs at the same time from using one file.
    const std::filesystem::path file = directory / ("zorvik-exists-" + std::to_string(::getpid()));
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_TRUE(isExistingFile(file));
    EXPECT_FALSE(isExistingFile(directory));
    EXPECT_FALSE(isExistingFile(""));
    std::filesystem::remove(file);
    EXPECT_FALSE(isExistingFile(file));
}

TEST(ExecutablePathTest, NamesThisTestProgram)
{
    // canonical resolves symbolic links but ends without a slash, so one is added.
    const std::string expectedDir = std::filesystem::canonical(ZORVIK_BINARY_DIR "/tests/os").string() + "/";
    EXPECT_EQ(executableDirectory(), expectedDir);
    EXPECT_EQ(executableFileName(), "test_os");
    EXPECT_EQ(executableBaseName(), "test_os");
    EXPECT_EQ(executablePath(), expectedDir + "test_os");
}

} // namespace
} // namespace zorvik
