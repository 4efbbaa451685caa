/*
 * Checks block and record reads, which succeed only if the whole range lies inside the file, and
 * the reading and writing of the attribute word by path. Each test has a fresh 20-byte file whose
 * byte at offset n is 100 + n, so a wrong offset shows in the values.
 */
#include "os/file_block.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <limits>

namespace zorvik {
namespace {

class FileBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 20; ++i)
            content_.push_back(static_cast<unsigned char>(100 + i));
        path_ = dir_.write("data.bin", content_);
    }

    testing::TempDir dir_;
    std::vector<unsigned char> content_;
    std::string path_;
};

TEST_F(FileBlockTest, ReadsExactlyTheRequestedBytes)
{
    struct Case {
        std::int32_t offset;
        std::int32_t count;
        bool expected;
    };
    const std::int32_t size = static_cast<std::int32_t>(content_.size());
    // Offset 16 with count 4 ends exactly at the end of the file, while offset 17 runs one byte
    // past it and fails as a whole. A count of zero fails even at a valid offset. The largest
    // offset plus 1 does not fit in 32 bits.
    for (const Case& c : {Case{0, size, true}, Case{0, 1, true}, Case{size - 4, 4, true}, Case{size - 3, 4, false},
                          Case{0, size + 1, false}, Case{size, 1, false}, Case{0, 0, false}, Case{-1, 4, false},
                          Case{2, -3, false}, Case{std::numeric_limits<std::int32_t>::max(), 1, false}}) {
        // At least one byte, so that a count of 0 still gives a real buffer and -3 is not turned
        // into a huge size.
        std::vector<unsigned char> buffer(static_cast<std::size_t>(std::max(c.count, 1)), 0);
        EXPECT_EQ(readFileBlock(path_, buffer.data(), c.offset, c.count), c.expected)
            << "offset " << c.offset << " count " << c.count;
        if (c.expected) {
            const std::vector<unsigned char> wanted(content_.begin() + c.offset, content_.begin() + c.offset + c.count);
            EXPECT_EQ(buffer, wanted);
        }
    }
}

TEST_F(FileBlockTest, MissingFileAndDirectoryFail)
{
    std::array<unsigned char, 4> buffer{};
    EXPECT_FALSE(readFileBlock(dir_.file("missing"), buffer.data(), 0, 4));
    EXPECT_FALSE(readFileBlock(dir_.file(""), buffer.data(), 0, 4));
}

TEST_F(FileBlockTest, RecordOffsetIsIndexTimesSize)
{
    std::array<unsigned char, 3> buffer{};
    // Record 2 of size 3 starts at offset 6, hence the values 106 to 108.
    ASSERT_TRUE(readFileRecord(path_, buffer.data(), 2, 3));
    EXPECT_EQ(buffer, (std::array<unsigned char, 3>{106, 107, 108}));
    // Record 7 would cover offsets 21 to 23, past the end.
    EXPECT_FALSE(readFileRecord(path_, buffer.data(), 7, 3));
    // A product beyond 32 bits must not wrap round to a readable offset (0x40000000 * 4 wraps to 0).
    EXPECT_FALSE(readFileRecord(path_, buffer.data(), 0x40000000, 4));
    EXPECT_FALSE(readFileRecord(path_, buffer.data(), -1, 3));
}

TEST_F(FileBlockTest, ReadOnlyFileIsReadAndKeepsItsAttribute)
{
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    std::array<unsigned char, 5> buffer{};
    EXPECT_TRUE(readFileBlock(path_, buffer.data(), 1, 5));
    EXPECT_EQ(buffer[0], 101);
    std::uint16_t attributes = 0;
    // Mode 0444 has no write bit, so the word must still read as 1 after the block was read.
    ASSERT_TRUE(readAttributeWord(path_, attributes));
    EXPECT_EQ(attributes, 1);
}

TEST_F(FileBlockTest, AttributeWordRoundTrips)
{
    std::uint16_t attributes = 0xBEEF;
    EXPECT_FALSE(readAttributeWord(dir_.file("missing"), attributes));
    EXPECT_EQ(attributes, 0xBEEF) << "a failed read leaves the word untouched";
    ASSERT_TRUE(writeAttributeWord(path_, 1));
    ASSERT_TRUE(readAttributeWord(path_, attributes));
    EXPECT_EQ(attributes, 1);
    ASSERT_TRUE(writeAttributeWord(path_, 0));
    // The word holds 1 from the read before, so a 0 here must come from the file.
    ASSERT_TRUE(readAttributeWord(path_, attributes));
    EXPECT_EQ(attributes, 0);
}

} // namespace
} // namespace zorvik
