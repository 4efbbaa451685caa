/*
 * Checks the mapping between a file's permission bits and a 16-bit attribute word in which only
 * the read-only bit counts. Each test starts with a scratch directory holding one file, sets its
 * mode with chmod and, after writing the word, looks at the mode through stat rather than trusting
 * the read function.
 */
#include "os/file_attributes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zorvik {
namespace {

class FileAttributesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-attr-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "file.bin").string();
        std::ofstream(file_) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    mode_t permissions() const
    {
        struct stat status {};
        EXPECT_EQ(::stat(file_.c_str(), &status), 0);
        // The mask drops the file type, which st_mode also carries.
        return status.st_mode & 07777;
    }

    std::filesystem::path dir_;
    std::string file_;
};

TEST_F(FileAttributesTest, ReadOnlyMeansNoWriteBitAtAll)
{
    struct Case {
        mode_t mode;
        std::uint16_t attributes;
    };
    // 0464 and 0446 are writable by group or others alone, and that is enough not to count as
    // read-only.
    for (const Case& c : {Case{0644, 0}, Case{0444, kReadOnlyAttribute}, Case{0464, 0}, Case{0446, 0},
                          Case{0000, kReadOnlyAttribute}, Case{0755, 0}}) {
        ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
        EXPECT_EQ(readFileAttributes(file_), std::optional<std::uint16_t>(c.attributes)) << std::oct << c.mode;
    }
}

TEST_F(FileAttributesTest, MissingFileHasNoAttributes)
{
    EXPECT_EQ(readFileAttributes((dir_ / "missing").string()), std::nullopt);
    EXPECT_FALSE(writeFileAttributes((dir_ / "missing").string(), 0));
}

TEST_F(FileAttributesTest, WritingTheWordSetsAndClearsWritePermission)
{
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
    EXPECT_TRUE(writeFileAttributes(file_, kReadOnlyAttribute));
    EXPECT_EQ(permissions(), 0444u);
    EXPECT_TRUE(writeFileAttributes(file_, 0));
    // Clearing gives write permission to the owner only: 0664 went to 0444 and comes back as 0644.
    EXPECT_EQ(permissions(), 0644u);
    // Bits other than read-only have no meaning here and change nothing.
    EXPECT_TRUE(writeFileAttributes(file_, 0x0020));
    EXPECT_EQ(permissions(), 0644u);
}

TEST_F(FileAttributesTest, RestoringTheReadWordRestoresTheFile)
{
    // 0444 is made writable and then locked again; 0640 reads as 0, and writing 0 must add no bits
    // to it.
    for (mode_t mode : {0444, 0640}) {
        ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
        const auto kept = readFileAttributes(file_);
        ASSERT_TRUE(kept.has_value());
        ASSERT_TRUE(writeFileAttributes(file_, 0));
        ASSERT_TRUE(writeFileAttributes(file_, *kept));
        EXPECT_EQ(permissions(), mode);
    }
}

} // namespace
} // namespace zorvik
